-- The schemes shipped in config.mdb. Colours are stored as "#" and six hex digits in BLUE, GREEN, RED order
-- (the HTML colour is given in each comment). Style-sheet paths only matter by their file name: the first run
-- replaces the folder part with the program directory's styles/<kind>/ folder.
-- "Toolbar on Top" comes first: every new catalogue applies it.

-- Toolbar on Top: Warm cream and terracotta; the toolbar runs across the top, the categories down the left.
-- HTML colours (index, page, item, toolbar): ci #F3EDE2 #3B2F2A #9A4A2C #6E4B3A   cp #FFFCF6 #2E2A27 #A14E2E #7A5240   it #FFFFFF #2E2A27 #A14E2E #7A5240   tbc #3B2F2A #F7EFE4 #F7EFE4 #E8D5C0
INSERT INTO "schemes" ("scheme name", "framing style sheet 1", "framing style sheet 2", "toolbar style sheet", "home style sheet", "category style sheet", "item style sheet", "coinfo style sheet",
    "cat index bkg color", "cat index frg color", "cat index link color", "cat index vlink color", "cat page bkg color", "cat page frg color", "cat page link color", "cat page vlink color",
    "item bkg color", "item frg color", "item link color", "item vlink color", "toolbar bkg color", "toolbar frg color", "toolbar link color", "toolbar vlink color",
    "thumb height", "thumb width", "line graphic", "home page button", "email button", "order button")
VALUES ('Toolbar on Top', '/styles/framing/frame_top.sty', '/styles/framing/frame_left.sty', '/styles/toolbars/tb_across.sty', '/styles/home/home1.sty', '/styles/cats/cat1.sty', '/styles/items/item1.sty', '/styles/coinfo/coinfo1.sty',
    '#E2EDF3', '#2A2F3B', '#2C4A9A', '#3A4B6E', '#F6FCFF', '#272A2E', '#2E4EA1', '#40527A',
    '#FFFFFF', '#272A2E', '#2E4EA1', '#40527A', '#2A2F3B', '#E4EFF7', '#E4EFF7', '#C0D5E8',
    100, 100, 'RULE.JPG', 'BTN_HOME.JPG', 'BTN_MAIL.JPG', 'BTN_ORDER.JPG');

-- Toolbar on Bottom: Evening navy and gold; the categories on the right, the toolbar along the foot of the window.
-- HTML colours (index, page, item, toolbar): ci #1F2A3C #E8E4D8 #E9C46A #D4B483   cp #F7F5F0 #1F2A3C #2A6F97 #5C4D7D   it #FFFFFF #1F2A3C #2A6F97 #5C4D7D   tbc #14213D #F1FAEE #E9C46A #F4D58D
INSERT INTO "schemes" ("scheme name", "framing style sheet 1", "framing style sheet 2", "toolbar style sheet", "home style sheet", "category style sheet", "item style sheet", "coinfo style sheet",
    "cat index bkg color", "cat index frg color", "cat index link color", "cat index vlink color", "cat page bkg color", "cat page frg color", "cat page link color", "cat page vlink color",
    "item bkg color", "item frg color", "item link color", "item vlink color", "toolbar bkg color", "toolbar frg color", "toolbar link color", "toolbar vlink color",
    "thumb height", "thumb width", "line graphic", "home page button", "email button", "order button")
VALUES ('Toolbar on Bottom', '/styles/framing/frame_bottom.sty', '/styles/framing/frame_right.sty', '/styles/toolbars/tb_across.sty', '/styles/home/home2.sty', '/styles/cats/cat1.sty', '/styles/items/item2.sty', '/styles/coinfo/coinfo1.sty',
    '#3C2A1F', '#D8E4E8', '#6AC4E9', '#83B4D4', '#F0F5F7', '#3C2A1F', '#976F2A', '#7D4D5C',
    '#FFFFFF', '#3C2A1F', '#976F2A', '#7D4D5C', '#3D2114', '#EEFAF1', '#6AC4E9', '#8DD5F4',
    100, 100, 'RULE.JPG', 'BTN_HOME.JPG', 'BTN_MAIL.JPG', 'BTN_ORDER.JPG');

-- Toolbar on Left: Sage and linen; a tall toolbar on the left, the categories beside it on a linen background.
-- HTML colours (index, page, item, toolbar): ci LINEN.JPG #2F3E2E #3D6B45 #6B7F5A   cp #FBFCF8 #2F3E2E #3D6B45 #6B7F5A   it #FFFFFF #2F3E2E #3D6B45 #6B7F5A   tbc #3D5A40 #F4F1E8 #FFFFFF #DDE5D0
INSERT INTO "schemes" ("scheme name", "framing style sheet 1", "framing style sheet 2", "toolbar style sheet", "home style sheet", "category style sheet", "item style sheet", "coinfo style sheet",
    "cat index bkg color", "cat index frg color", "cat index link color", "cat index vlink color", "cat page bkg color", "cat page frg color", "cat page link color", "cat page vlink color",
    "item bkg color", "item frg color", "item link color", "item vlink color", "toolbar bkg color", "toolbar frg color", "toolbar link color", "toolbar vlink color",
    "thumb height", "thumb width", "line graphic", "home page button", "email button", "order button")
VALUES ('Toolbar on Left', '/styles/framing/frame_side.sty', '/styles/framing/frame_left.sty', '/styles/toolbars/tb_down.sty', '/styles/home/home2.sty', '/styles/cats/cat1.sty', '/styles/items/item1.sty', '/styles/coinfo/coinfo1.sty',
    'LINEN.JPG', '#2E3E2F', '#456B3D', '#5A7F6B', '#F8FCFB', '#2E3E2F', '#456B3D', '#5A7F6B',
    '#FFFFFF', '#2E3E2F', '#456B3D', '#5A7F6B', '#405A3D', '#E8F1F4', '#FFFFFF', '#D0E5DD',
    120, 120, 'RULE.JPG', 'BTN_HOME.JPG', 'BTN_MAIL.JPG', 'BTN_ORDER.JPG');
