"""Where things are in the lobby scene. Hall coordinates below; the hall sits OY down in a
2560 x 1500 scene (lobbyMc units, origin top-left) with a garden round it."""
W, H = 2560, 1500
OY = 120
FLOOR = (336, 200, 1680, 960)      # x, y, w, h
TILE = 240
WALL_H = 200
LEFT_WALL = (300, 340)             # x range of the left wall's top
DOOR = (320, 530)                  # door centre; the gap runs y 430..630
DOOR_GAP = (430, 630)
RECEPTION = (560, 300)
CHAIRS = (760, 650)                # centre chair's floor point; chairs 100 apart
CHAIR_X = [560, 660, 760, 860, 960]
PALM = (1580, 500)
STATIONS = [(1840, 300), (1100, 300), (1450, 760), (520, 1020), (1830, 1020)]
STATION_NAMES = ['statie_hair', 'statie_make', 'statie_mani', 'statie_pedi', 'statie_sol']
AMB1 = (118, 560)
AMB2 = (118, 1380)
