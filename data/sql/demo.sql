-- The demo catalogue ct_demo.mdb: catalog.sql + template.sql + this file.
-- Juniper Lane Home Goods, an invented gift and homeware shop. The paths, the cart script paths, the image path
-- and the FTP fields are left empty: the first run fills in the paths and empties the rest.
-- Colours are stored "#" + BLUE GREEN RED; the HTML colour is given beside each.
-- Keep every line inside a string literal from ending in a semicolon: the loader splits statements there.

UPDATE "company profile" SET
    "company name" = 'Juniper Lane Home Goods',
    "address1" = '214 Mill Street',
    "address2" = 'The Old Creamery, Unit 2',
    "city" = 'Alder Falls',
    "state" = 'VT',
    "zip" = '05677',
    "Phone" = '(802) 555-0147',
    "email account" = 'orders@example.com',
    "WWW location" = 'http://www.example.com/shop',
    "Mall Link" = 'http://www.example.com/',
    "Start File" = 'index.htm',
    "logo" = 'juniper-lane-logo.jpg',
    "catalog scheme" = 'Toolbar on Top',
    "return policy" = 'We want you to love everything you bring home from Juniper Lane.

If something is not right, return it within 30 days of delivery for a full refund or an exchange. Items should be unused and in their original packaging. Candles that have been lit and personalised gift boxes cannot be returned unless they arrived damaged.

To start a return, e-mail orders@example.com or call (802) 555-0147 with your order number. We will send you a prepaid return label for any item that arrived damaged or was sent in error. Otherwise the return postage is yours to pay.

Refunds are made to the original card within five business days of the parcel reaching us. Shipping charges are refunded only when the mistake was ours.',
    "carttype" = '1',
    "auto refresh" = 1,
    "title" = 'Juniper Lane Home Goods - candles, linens and gifts for a cosy home',
    "marquee" = '<strong>Welcome to Juniper Lane!</strong>
From our little shop in an old Vermont creamery we gather hand-poured candles, stoneware, soft wool throws and washed linens from makers we know by name.

New this season: our Cosy Evening gift box, and pillar candles in Cedar and Smoke.
Orders over $75 ship free within the continental US.',
    "page image" = 'juniper-lane-storefront.jpg',
    "home sound file" = '',
    "metakey" = 'candles, soy candles, reed diffusers, stoneware mugs, linen napkins, wool throws, cushion covers, gift boxes, Vermont, homeware',
    "metadesc" = 'Juniper Lane Home Goods sells hand-poured candles, stoneware, linens, throws and ready-to-give gift boxes from a small shop in Vermont.',
    "hidden" = 'candle shop vermont gift shop homeware',
    "home page bkg color" = '#F6FCFF',      -- #FFFCF6
    "home page frg color" = '#272A2E',      -- #2E2A27
    "home page link color" = '#2E4EA1',     -- #A14E2E
    "home page vlink color" = '#40527A',    -- #7A5240
    "home index bkg color" = '#E2EDF3',     -- #F3EDE2
    "home index frg color" = '#2A2F3B',     -- #3B2F2A
    "home index link color" = '#2C4A9A',    -- #9A4A2C
    "home index vlink color" = '#3A4B6E'    -- #6E4B3A
;

-- Order fields and their options, in table order.
INSERT INTO "fields" ("field name", "option") VALUES
    ('SIZE', 'Small (16 in)'),
    ('SIZE', 'Medium (18 in)'),
    ('SIZE', 'Large (20 in)'),
    ('COLOR', 'Oatmeal'),
    ('COLOR', 'Sage'),
    ('COLOR', 'Terracotta'),
    ('COLOR', 'Charcoal'),
    ('COLOR', 'Indigo'),
    ('SCENT', 'Amber and Fig'),
    ('SCENT', 'Cedar and Smoke'),
    ('SCENT', 'Lavender Field'),
    ('SCENT', 'Unscented'),
    ('GIFT WRAP', 'No gift wrap'),
    ('GIFT WRAP', 'Kraft paper and twine'),
    ('GIFT WRAP', 'Linen bag'),
    ('RECIPIENT''S CARD', 'No card'),
    ('RECIPIENT''S CARD', 'Happy Birthday'),
    ('RECIPIENT''S CARD', 'Thank You'),
    ('RECIPIENT''S CARD', 'Welcome Home');

-- Categories, in the order the page map numbers them. A category holds sub-categories or items, never both.
INSERT INTO "Categories" ("category name", "parent category", "category description", "page image", "image", "fields") VALUES
    ('Home Fragrance', 'NONE',
     'Candles poured in small batches, reed diffusers and pure essential oils. Our scents are blended to be gentle: warm amber, cedar wood, lavender from a farm two valleys over.',
     'home-fragrance.jpg', 'home-fragrance-index.jpg', NULL),
    ('Candles', 'Home Fragrance',
     'Every candle is poured by hand from soy wax with a cotton wick and burns slowly and cleanly. Choose your scent on the order form.',
     'candles.jpg', NULL, NULL),
    ('Pillar Candles', 'Candles', NULL, NULL, NULL, 'SCENT,'),
    ('Tea Lights and Votives', 'Candles', NULL, NULL, NULL, 'SCENT,'),
    ('Diffusers and Oils', 'Home Fragrance',
     'Scent a room without a flame. Our reed diffusers last about three months and our oils are pure and undiluted.',
     NULL, NULL, NULL),
    ('Kitchen and Table', 'NONE',
     'Stoneware made to be used every day, cast iron that lasts a lifetime and washed linens that only get softer.',
     'kitchen-and-table.jpg', NULL, NULL),
    ('Mugs and Teaware', 'Kitchen and Table', NULL, NULL, NULL, 'COLOR,'),
    ('Table Linens', 'Kitchen and Table',
     'Stonewashed European linen in five quiet colours. Machine wash warm, tumble dry low, and never iron again.',
     'table-linens.jpg', NULL, 'COLOR,'),
    ('Cosy Textiles', 'NONE',
     'Throws, blankets and cushion covers in wool, cotton and velvet, for the sofa, the reading chair and the foot of the bed.',
     'cosy-textiles.jpg', NULL, NULL),
    ('Throws and Blankets', 'Cosy Textiles', NULL, NULL, NULL, 'COLOR,'),
    ('Cushion Covers', 'Cosy Textiles',
     'Covers only: our feather inserts are sold in the shop. Hidden zip, sizes in inches.',
     NULL, NULL, 'SIZE,COLOR,'),
    ('Gifts', 'NONE',
     'Ready-to-give boxes, packed by hand in Alder Falls. Add gift wrap and a card and we will send it straight to the lucky person.',
     'gifts.jpg', 'gifts-index.jpg', NULL),
    ('Gift Boxes', 'Gifts', NULL, NULL, NULL, 'GIFT WRAP,RECIPIENT''S CARD,');

-- Items. sale price = cost * markup + cost (what the item editor proposes).
INSERT INTO "Items" ("item number", "category", "item name", "item description", "cost", "markup", "sale price", "retail",
                     "weight", "size", "supplier", "ship class", "image", "UDF1") VALUES
    ('JL-C101', 'Pillar Candles', 'Amber and Fig Pillar Candle',
     'A chunky 3 x 6 inch pillar of soy wax scented with warm amber, ripe fig and a breath of vanilla. Burns for about 80 hours.',
     9.00, 1.2, 19.80, 24.00, 1.4, 6, 'Green Mountain Chandlery', 1, 'amber-fig-pillar.jpg',
     'Soy wax, cotton wick. Trim the wick to 1/4 inch before each burn.'),
    ('JL-C102', 'Pillar Candles', 'Cedar and Smoke Pillar Candle',
     'Cedar wood, a little birch smoke and clean vetiver: the smell of a cabin after the fire has settled. 3 x 6 inches, about 80 hours.',
     9.00, 1.2, 19.80, 24.00, 1.4, 6, 'Green Mountain Chandlery', 1, 'cedar-smoke-pillar.jpg',
     'Soy wax, cotton wick. Trim the wick to 1/4 inch before each burn.'),
    ('JL-C103', 'Pillar Candles', 'Lavender Field Pillar Candle',
     'Scented with lavender grown and distilled at Bramble Hill Farm. Calming without being sweet. 3 x 6 inches, about 80 hours.',
     9.50, 1.2, 20.90, 26.00, 1.4, 6, 'Green Mountain Chandlery', 1, 'lavender-pillar.jpg',
     'Soy wax, cotton wick, lavender essential oil.'),
    ('JL-C104', 'Pillar Candles', 'Ivory Pillar Candle Trio',
     'Three unscented ivory pillars of 4, 6 and 8 inches for the dinner table or the hearth. Unscented, dripless and slow burning.',
     14.00, 1.0, 28.00, 34.00, 3.6, 8, 'Green Mountain Chandlery', 2, 'ivory-pillar-trio.jpg',
     'Sold as a set of three.'),
    ('JL-C201', 'Tea Lights and Votives', 'Beeswax Tea Lights, Set of 12',
     'Pure beeswax tea lights in reusable aluminium cups. They burn for five hours with a warm golden flame and a faint smell of honey.',
     7.00, 1.0, 14.00, 16.00, 0.6, 2, 'Hollow Tree Apiary', 1, 'beeswax-tea-lights.jpg',
     '100% beeswax from Vermont hives.'),
    ('JL-C202', 'Tea Lights and Votives', 'Sea Glass Votive Holder',
     'Hand-blown recycled glass in a soft sea-green. Holds a tea light or a votive and throws rippled light across the table.',
     6.50, 1.0, 13.00, 15.00, 0.5, 3, 'Harbor Glassworks', 1, 'sea-glass-votive.jpg',
     'Each piece is blown by hand: small bubbles are part of its charm.'),
    ('JL-C203', 'Tea Lights and Votives', 'Hammered Brass Votive Holder',
     'A solid brass cup, hammered by hand, that warms to a soft patina over time. Fits a standard tea light.',
     8.00, 1.1, 16.80, 20.00, 0.4, 3, 'Copper and Tin Co.', 1, 'brass-votive.jpg', NULL),
    ('JL-D301', 'Diffusers and Oils', 'Fig Leaf Reed Diffuser',
     'Green fig leaf and cedar in an amber glass bottle with eight rattan reeds. Lasts around three months. Turn the reeds once a week.',
     12.00, 1.1, 25.20, 30.00, 1.0, 7, 'Green Mountain Chandlery', 1, 'fig-leaf-diffuser.jpg',
     'Keep away from polished wood and out of reach of pets.'),
    ('JL-D302', 'Diffusers and Oils', 'Stoneware Oil Burner',
     'A speckled stoneware burner: a tea light below, a few drops of oil and water in the dish above. Made in our neighbour''s pottery.',
     11.00, 1.0, 22.00, 26.00, 1.2, 5, 'Alder Falls Pottery', 1, 'stoneware-oil-burner.jpg',
     'Tea light not included.'),
    ('JL-D303', 'Diffusers and Oils', 'Essential Oil Trio',
     'Three 10 ml bottles of pure essential oil: Calm (lavender and chamomile), Clear (eucalyptus and mint) and Cosy (orange and clove).',
     13.00, 1.0, 26.00, 32.00, 0.4, 3, 'Bramble Hill Farm', 1, 'essential-oil-trio.jpg',
     'For diffusers and burners only. Do not apply to the skin undiluted.'),
    ('JL-K401', 'Mugs and Teaware', 'Speckled Stoneware Mug',
     'A generous 12 oz mug with a wide handle and a speckled glaze, thrown on the wheel in Alder Falls. Dishwasher and microwave safe.',
     10.00, 1.2, 22.00, 26.00, 0.9, 4, 'Alder Falls Pottery', 1, 'speckled-mug.jpg',
     'Glaze colours vary slightly from mug to mug.'),
    ('JL-K402', 'Mugs and Teaware', 'Handmade Tea Bowl',
     'A small handleless bowl for green tea, broth or a scoop of ice cream. Unglazed foot, satin glaze inside.',
     8.00, 1.2, 17.60, 21.00, 0.6, 3, 'Alder Falls Pottery', 1, 'tea-bowl.jpg', NULL),
    ('JL-K403', 'Mugs and Teaware', 'Cast Iron Teapot',
     'A 900 ml cast iron teapot with an enamelled interior and a stainless steel infuser. Keeps tea hot through a long conversation.',
     28.00, 1.0, 56.00, 68.00, 3.1, 9, 'Iron Kettle Imports', 2, 'cast-iron-teapot.jpg',
     'Hand wash and dry at once. Not for the stove top.'),
    ('JL-K404', 'Mugs and Teaware', 'Enamel Camp Mug Pair',
     'Two white enamel mugs with a rolled navy rim, light enough for the trail and sturdy enough for the porch.',
     9.00, 1.0, 18.00, 22.00, 0.7, 4, 'Trailhead Supply', 1, 'enamel-camp-mugs.jpg', NULL),
    ('JL-K501', 'Table Linens', 'Washed Linen Napkins, Set of 4',
     'Four 18 inch napkins of stonewashed European flax, soft from the first use. Choose the colour that suits your table.',
     14.00, 1.1, 29.40, 36.00, 0.8, 18, 'Flax and Loom', 1, 'linen-napkins.jpg',
     '100% linen. Machine wash warm.'),
    ('JL-K502', 'Table Linens', 'Linen Table Runner',
     'A 14 x 90 inch runner with a simple hemstitched edge. Looks just as good slightly rumpled.',
     16.00, 1.1, 33.60, 40.00, 0.9, 90, 'Flax and Loom', 1, 'linen-runner.jpg',
     '100% linen. Machine wash warm.'),
    ('JL-K503', 'Table Linens', 'Block Print Tablecloth',
     'Cotton tablecloth, 60 x 90 inches, printed by hand with carved wooden blocks in a small juniper sprig pattern.',
     30.00, 1.0, 60.00, 72.00, 1.6, 90, 'Indigo Hands Collective', 2, 'block-print-tablecloth.jpg',
     'Fair-trade cotton. Wash cold the first time.'),
    ('JL-T601', 'Throws and Blankets', 'Merino Wool Throw',
     'A 50 x 60 inch throw woven from soft merino wool with a twisted fringe. Warm without weight, for the sofa or the end of the bed.',
     45.00, 1.0, 90.00, 110.00, 2.4, 60, 'Fells Woollen Mill', 2, 'merino-throw.jpg',
     'Dry clean or hand wash cold.'),
    ('JL-T602', 'Throws and Blankets', 'Chunky Knit Blanket',
     'A hand-knitted blanket of thick wool roving, 40 x 60 inches. Every one takes a full day to make.',
     70.00, 0.9, 133.00, 160.00, 4.5, 60, 'Fells Woollen Mill', 3, 'chunky-knit-blanket.jpg',
     'Spot clean only. Ships on its own in a large box.'),
    ('JL-T603', 'Throws and Blankets', 'Waffle Cotton Throw',
     'A light waffle-weave throw of organic cotton for summer evenings. 50 x 70 inches, machine washable.',
     24.00, 1.1, 50.40, 60.00, 1.5, 70, 'Flax and Loom', 2, 'waffle-cotton-throw.jpg',
     'Organic cotton. Machine wash warm.'),
    ('JL-T701', 'Cushion Covers', 'Linen Cushion Cover',
     'Stonewashed linen cushion cover with a hidden zip and a neat piped edge. Choose the size and colour below.',
     11.00, 1.2, 24.20, 29.00, 0.4, 18, 'Flax and Loom', 1, 'linen-cushion-cover.jpg',
     'Insert not included.'),
    ('JL-T702', 'Cushion Covers', 'Velvet Cushion Cover',
     'Cotton velvet with a soft sheen and a linen back. Deep colours that glow in lamplight.',
     13.00, 1.2, 28.60, 34.00, 0.5, 18, 'Flax and Loom', 1, 'velvet-cushion-cover.jpg',
     'Insert not included. Dry clean.'),
    ('JL-T703', 'Cushion Covers', 'Embroidered Wool Cushion Cover',
     'Wool felt cover embroidered by hand with a juniper sprig in cream thread. A small heirloom for your reading chair.',
     19.00, 1.1, 39.90, 48.00, 0.6, 18, 'Indigo Hands Collective', 2, 'embroidered-wool-cushion.jpg',
     'Insert not included. Hand wash cold.'),
    ('JL-G801', 'Gift Boxes', 'Cosy Evening Gift Box',
     'An Amber and Fig pillar candle, a pair of merino socks, a bar of sea salt chocolate and our house chai, packed in a kraft box with tissue.',
     32.00, 0.9, 60.80, 72.00, 2.2, 12, 'Juniper Lane', 2, 'cosy-evening-gift-box.jpg',
     'Contents may change a little with the seasons.'),
    ('JL-G802', 'Gift Boxes', 'Tea Lover''s Gift Box',
     'A handmade tea bowl, a tin of loose-leaf breakfast tea, honey from Hollow Tree Apiary and a linen tea towel.',
     30.00, 0.9, 57.00, 68.00, 2.0, 12, 'Juniper Lane', 2, 'tea-lovers-gift-box.jpg',
     'Contents may change a little with the seasons.'),
    ('JL-G803', 'Gift Boxes', 'Little Luxuries Gift Box',
     'Beeswax tea lights, a sea glass votive holder and a small bottle of Calm essential oil. A thoughtful thank-you.',
     18.00, 1.0, 36.00, 42.00, 1.2, 8, 'Juniper Lane', 1, 'little-luxuries-gift-box.jpg', NULL),
    ('JL-G804', 'Gift Boxes', 'New Home Welcome Box',
     'For new neighbours: a speckled mug, washed linen napkins, a Cedar and Smoke candle and a card for their first night in.',
     40.00, 0.9, 76.00, 90.00, 3.0, 14, 'Juniper Lane', 2, 'new-home-welcome-box.jpg',
     'We write the card by hand.');

-- Shipping: three types in slots 1 to 3 of every class (slot k of every class carries the type of slot k of
-- class 1). The template inserted the 100 rows in class and slot order, so slot = (rowid - 1) % 10 + 1.
UPDATE "shipping" SET "shipping type" = 'Standard Ground (5-7 days)' WHERE (rowid - 1) % 10 = 0;
UPDATE "shipping" SET "shipping type" = 'Priority (2-3 days)' WHERE (rowid - 1) % 10 = 1;
UPDATE "shipping" SET "shipping type" = 'Overnight' WHERE (rowid - 1) % 10 = 2;
-- Costs of the three types by class: 1 small and light, 2 medium, 3 bulky (ships on its own), 4 to 10 larger.
UPDATE "shipping" SET "shipping cost" = CASE (rowid - 1) % 10
        WHEN 0 THEN 4.95 + ("class" - 1) * 3.00
        WHEN 1 THEN 8.50 + ("class" - 1) * 4.50
        WHEN 2 THEN 19.95 + ("class" - 1) * 10.00
        ELSE 0 END;
UPDATE "shipping" SET "shipping cost" = 12.00 WHERE "class" = 3 AND (rowid - 1) % 10 = 0;
UPDATE "shipping" SET "shipping cost" = 18.50 WHERE "class" = 3 AND (rowid - 1) % 10 = 1;
UPDATE "shipping" SET "shipping cost" = 39.00 WHERE "class" = 3 AND (rowid - 1) % 10 = 2;
UPDATE "shipping" SET "shipping cost" = ROUND("shipping cost", 2);
-- Several items of classes 1 and 2 ship together; class 3 and above ship one by one.
UPDATE "shipping" SET "multi" = CASE WHEN "class" <= 2 THEN 1 ELSE 0 END;

INSERT INTO "taxes" ("state", "tax rate") VALUES
    ('VT', .06),
    ('NY', .04),
    ('MA', .0625);

INSERT INTO "cards" ("card type") VALUES
    ('VISA'),
    ('MASTERCARD'),
    ('AMERICAN EXPRESS'),
    ('DISCOVER');
