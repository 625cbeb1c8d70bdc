#pragma once

namespace curavel {

// The game in a browser page: the page passes its URL's parameters as the command line
// (--autoplay, --seed, --date, --run-for) and has loaded the record's folder by then. Starts
// the browser's loop and returns; the game runs on in the page's frames.
int runInBrowser(int argc, char** argv);

}  // namespace curavel
