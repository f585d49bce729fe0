"""Compares the card table of a seeded game in the browser with the desktop
build's: the number of differing pixels, those outside the places where
text is drawn (the child's card problems, the name plates, the speech
bubble), and the bounding boxes of the differences.

Usage: board_diff.py DESKTOP_PNG WEB_PNG
"""
import sys

import numpy as np
from PIL import Image

desk = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
web = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
if desk.shape != web.shape:
    sys.exit("the pictures differ in size: %s %s" % (desk.shape, web.shape))
diff = (desk != web).any(axis=2)
# Where text is drawn on the dealt table (board pixels x, y, w, h): the
# problems on the child's seven cards, the two name plates, the speech bubble.
TEXT = [(1 + 90 * s + 8, 372, 74, 34) for s in range(7)] + [(107, 287, 166, 40), (451, 287, 86, 40),
                                                           (440, 84, 140, 64)]
text = np.zeros_like(diff)
for x, y, w, h in TEXT:
    text[y:y + h, x:x + w] = True
outside = diff & ~text
print("differing pixels: %d of %d; outside the text: %d; largest channel difference in the text: %d" % (
    diff.sum(), diff.size, outside.sum(), np.abs(desk - web)[text].max() if text.any() else 0))
ys, xs = np.nonzero(outside)
if len(xs):
    print("outside the text, differences within x %d..%d, y %d..%d" % (xs.min(), xs.max(), ys.min(), ys.max()))
# Text: the share of the text areas' pixels that differ, and by how much on average.
d = np.abs(desk - web).max(axis=2)
print("text areas: %.1f%% of their pixels differ, mean difference %.1f of 255 where they do" % (
    100.0 * diff[text].mean(), d[text & diff].mean() if (text & diff).any() else 0))
sys.exit(0)
