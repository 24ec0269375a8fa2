#!/usr/bin/env python3
"""Checks what the locks-and-photo road left in its folder.

The photo saved to the album (photos/photo_001.png) must show what the shot taken just before it shows
(photo_moment.png) wherever nothing that the photo leaves out is drawn, by the scene dump taken with the shot
(photo_moment.json): the photo holds the background, main and UI layers, not the button and effect layers,
the banner's backdrop or the host's banner;
the e-mail under outbox/ must be a message a mail program reads, with the second photo attached; and the
call record must show the rewarded videos asked for and each photo named before the host saved or sent it.
Usage: photo_check.py RUN_FOLDER [--videos N]  (N rewarded videos asked for; 2 unless given)
"""
import argparse
import email
import email.policy
import json
import pathlib
import struct
import sys
import zlib

# The scene's first children are the game's six layers in the order the game adds them: background, main,
# button, UI, effect and mini-game; the photo holds the first, second and fourth. Everything after the
# layers (the banner's backdrop, the advertisement picture, the host's overlay) is left out too.
PHOTO_LAYERS = (0, 1, 3)
GAME_LAYERS = 6
# The kinds of node that draw a picture; plain nodes and layers only hold others. A particle's box says
# nothing of where its sparks fly, so the few pixels they reach are left to the tolerance.
DRAWN_KINDS = ("sprite", "renderTexture", "label", "loadingBar")
CHANNEL_TOLERANCE = 8
MOST_PIXELS = 0.99
# At least this share of the window must be left to compare, or the check says nothing.
LEAST_COMPARED = 0.5


def read_png(path):
    """(width, height, rows of RGBA tuples) of an 8-bit RGB or RGBA PNG that is not interlaced."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = row
        pixels = [tuple(row[x * channels:x * channels + 3]) for x in range(width)]
        rows.append(pixels)
    return width, height, rows


def drawn_boxes(node, boxes):
    """Appends the window boxes (left, bottom, width, height) of the shown pictures at and below the node."""
    if not node["visible"]:
        return
    if node["kind"] in DRAWN_KINDS and node["opacity"] > 0:
        boxes.append(node["worldBox"])
    for child in node["children"]:
        drawn_boxes(child, boxes)


def left_out_mask(dump, width, height):
    """Rows (top first) of booleans: True where something the photo leaves out is drawn."""
    boxes = []
    for index, child in enumerate(dump["scene"]["children"]):
        if index not in PHOTO_LAYERS or index >= GAME_LAYERS:
            drawn_boxes(child, boxes)
    mask = [[False] * width for _ in range(height)]
    for left, bottom, box_width, box_height in boxes:
        x0, x1 = max(0, int(left)), min(width, int(left + box_width + 1))
        top, low = max(0, int(height - bottom - box_height)), min(height, int(height - bottom + 1))
        for y in range(top, low):
            mask[y][x0:x1] = [True] * max(0, x1 - x0)
    return mask


def compare(shot_path, photo_path, dump_path):
    sw, sh, shot = read_png(shot_path)
    pw, ph, photo = read_png(photo_path)
    if (sw, sh) != (pw, ph):
        return f"the photo is {pw} x {ph}, the window {sw} x {sh}"
    mask = left_out_mask(json.loads(dump_path.read_text()), sw, sh)
    same = total = 0
    for y in range(sh):
        for x in range(sw):
            if mask[y][x]:
                continue
            total += 1
            a, b = shot[y][x], photo[y][x]
            same += all(abs(a[c] - b[c]) <= CHANNEL_TOLERANCE for c in range(3))
    print(f"photo check: {same} of {total} pixels match the shot")
    if total < LEAST_COMPARED * sw * sh:
        return f"only {total} of {sw * sh} pixels are free of what the photo leaves out"
    return None if same >= MOST_PIXELS * total else f"only {same} of {total} pixels match the shot"


def check_mail(outbox, photo_path):
    mails = sorted(outbox.glob("*.eml"))
    if len(mails) != 1:
        return f"{len(mails)} e-mails in {outbox}"
    message = email.message_from_bytes(mails[0].read_bytes(), policy=email.policy.default)
    for field in ("From", "Date", "Subject"):
        if not message[field]:
            return f"{mails[0].name}: no {field} field"
    if message.defects:
        return f"{mails[0].name}: {message.defects}"
    attachments = [part for part in message.iter_attachments() if part.get_content_type() == "image/png"]
    if len(attachments) != 1:
        return f"{mails[0].name}: {len(attachments)} PNG attachments"
    if attachments[0].get_content() != photo_path.read_bytes():
        return f"{mails[0].name}: the attachment is not {photo_path.name}"
    print(f"photo check: {mails[0].name} carries {attachments[0].get_filename()}")
    return None


def check_record(record, videos):
    """The host heard of the rewarded videos and of each photo after it was named."""
    calls = [json.loads(line) for line in record.read_text().splitlines() if line.strip()]
    methods = [call["method"] for call in calls if call.get("call") == "host"]
    photo_calls = [m for m in methods if m in ("getSDPictures", "savePrintScreen", "sendEmailPrintScreen")]
    if methods.count("showRewardVideo") != videos:
        return f"{methods.count('showRewardVideo')} rewarded videos asked for"
    if photo_calls != ["getSDPictures", "savePrintScreen", "getSDPictures", "sendEmailPrintScreen"]:
        return f"photo calls {photo_calls}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("run", type=pathlib.Path)
    parser.add_argument("--videos", type=int, default=2)
    arguments = parser.parse_args()
    run = arguments.run
    photos = run / "data" / "photos"
    problems = [compare(run / "photo_moment.png", photos / "photo_001.png", run / "photo_moment.json"),
                check_mail(run / "data" / "outbox", photos / "photo_002.png"),
                check_record(run / "calls.jsonl", arguments.videos)]
    problems = [p for p in problems if p]
    for problem in problems:
        print(f"photo check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
