#!/usr/bin/env python3
"""Checks what the locks-and-photo road left in its folder.

The photo saved to the album (photos/photo_001.png) must show what the shot taken just before it shows,
where the button layer, the effect layer and the host's banner (which the photo leaves out) do not reach;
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

# The part of the window compared: the button layer's fan hangs down the left side and its corner buttons
# sit along the top; the host's banner covers the bottom.
LEFT, RIGHT, TOP, BOTTOM = 0.2, 1.0, 0.12, 0.88
CHANNEL_TOLERANCE = 8
MOST_PIXELS = 0.99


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


def compare(shot_path, photo_path):
    sw, sh, shot = read_png(shot_path)
    pw, ph, photo = read_png(photo_path)
    if (sw, sh) != (pw, ph):
        return f"the photo is {pw} x {ph}, the window {sw} x {sh}"
    same = total = 0
    for y in range(int(TOP * sh), int(BOTTOM * sh)):
        for x in range(int(LEFT * sw), int(RIGHT * sw)):
            total += 1
            a, b = shot[y][x], photo[y][x]
            same += all(abs(a[c] - b[c]) <= CHANNEL_TOLERANCE for c in range(3))
    print(f"photo check: {same} of {total} pixels match the shot")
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
    problems = [compare(run / "photo_moment.png", photos / "photo_001.png"),
                check_mail(run / "data" / "outbox", photos / "photo_002.png"),
                check_record(run / "calls.jsonl", arguments.videos)]
    problems = [p for p in problems if p]
    for problem in problems:
        print(f"photo check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
