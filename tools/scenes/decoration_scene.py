#!/usr/bin/env python3
"""Writes assets/scenes/Decoration.json, the decoration scene: the six treats (one shown, by
the product picked), their five topping groups, the category panel with its grids, the
sticker stamp, the photo and the eating view.

    python3 tools/scenes/decoration_scene.py

The scene has many objects that follow a few patterns (six treats that each carry the same
five toppings, grids of look buttons), so it is written from this script rather than by hand.
World units are 100 reference pixels; a treat's children are in the treat's own units.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'assets', 'scenes', 'Decoration.json'))

GROUPS = [  # (grid name, sprite prefix, looks, Replace method, category badge)
    ('Sauce', 'sauce', 6, 'Sptite1_fun', 'deco_badge_pink'),
    ('Sprinkles', 'sprinkles', 6, 'Sptite2_fun', 'deco_badge_sky'),
    ('Fruit', 'fruit', 6, 'Sptite3_fun', 'deco_badge_mint'),
    ('Candy', 'candy', 6, 'Sptite4_fun', 'deco_badge_lemon'),
    ('Wafers', 'wafer', 6, 'Sptite5_fun', 'deco_badge_peach'),
]
STICKERS = 12
CHOSEN = 'Canvas/Buttons/Deck/Grids/ChosenSticker'
TOPPING_OBJECTS = ['Sauce', 'Sprinkles', 'Fruit', 'Candy', 'Wafer']

# Items that open only after a rewarded video, by (grid, item): the lock component decides how
# the lock is laid over the item, and so which children the item brings from the scene.
LOCKS = {
    ('Sauce', 'Look5'): 'RewardLockRemover',
    ('Sprinkles', 'Look6'): 'RewardFinalRemover',
    ('Stickers', 'Sticker11'): 'RewardFinal',
    ('Stickers', 'Sticker12'): 'RewardLockRemover',
}

# Drawing order inside a treat: back, wafer (stuck in, so behind the ice cream), ice cream,
# front, then the toppings that lie on top, and the stickers over all of it. A bite cuts
# through everything from the back to the stickers; the stands, the flare and the backdrop
# show through.
ORDER = {'back': 10, 'wafer': 11, 'cream': 12, 'front': 16, 'sauce': 17, 'sprinkles': 18, 'candy': 19,
         'fruit': 20, 'sticker': 30}


def sr(sprite=None, order=0, backdrop=False, band=None):
    c = {'type': 'SpriteRenderer', 'sortingOrder': order}
    if sprite:
        c['sprite'] = sprite
    if backdrop:
        c['backdrop'] = True
    if band:
        c['band'] = band
    return c


def obj(name, position=None, scale=None, components=None, children=None, active=None, rotation=None, rect=None,
        tag=None):
    o = {'name': name}
    if tag:
        o['tag'] = tag
    if active is not None:
        o['active'] = active
    if rect:
        o['rect'] = rect
    if position is not None:
        o['position'] = position
    if scale is not None:
        o['scale'] = scale
    if rotation is not None:
        o['rotation'] = rotation
    o['components'] = components or []
    if children:
        o['children'] = children
    return o


def toppings(top_y, width, flat=False, x=0.0, tall=1.0):
    """The five topping objects of a treat whose ice cream has its highest point at top_y and
    is `width` wide there (treat units). `tall` stretches the sauce down for ice cream whose
    top is taller than it is wide (the swirl), so that it covers the whole top, not its tip."""
    k = width / 2.1
    sy = 0.62 if flat else 1.0
    return [
        obj('Sauce', [x, top_y - 0.62 * k * sy * tall + 0.04], [k, k * sy * tall, 1], [sr(None, ORDER['sauce'])]),
        obj('Sprinkles', [x, top_y - 0.5 * k * sy * tall], [k * 0.9, k * 0.9 * sy, 1], [sr(None, ORDER['sprinkles'])]),
        obj('Fruit', [x, top_y - 0.1 + 0.57], 1.0, [sr(None, ORDER['fruit'])]),
        obj('Candy', [x - width * 0.3, top_y - 0.32 + 0.54 * 0.85], 0.85, [sr(None, ORDER['candy'])],
            rotation=[0, 0, 14]),
        obj('Wafer', [x + width * 0.3, top_y - 0.42 + 0.8], 1.0, [sr(None, ORDER['wafer'])],
            rotation=[0, 0, -18]),
    ]


def pads(n, centre, size):
    """The pads that take the touches on a treat: the sticker stamp while decorating, the bite
    placer in the eating view."""
    stickers = ['StickerTemplates/Sticker%d' % i for i in range(1, STICKERS + 1)]
    return [
        obj('Stamp', centre, None, [{'type': 'BoxCollider2D', 'size': size},
                                    {'type': 'instans_script', 'asset_instaniate': stickers}]),
        obj('Bite', centre, None, [{'type': 'BoxCollider2D', 'size': size}, {'type': 'EatScript'}], active=False),
    ]


def stand_for_cone():
    return obj('Stand', [0, -3.68], 1.0, [sr('cone_stand', 14)])


def cake_stand():
    return obj('Stand', [0, -4.26], 1.0, [sr('deco_stand', 9)])


def treats():
    t = []
    # 1: the machine cone, a soft-serve swirl in the chosen cone
    p = 'Treats/Treat1'
    t.append(obj('Treat1', [0, -2.48], 0.9, [
        {'type': 'ConeMachine_Active', 'topbg': p + '/Front', 'backbg': p + '/Back', 'scopebg': p + '/Swirl',
         'top': ['cone_top_%d' % i for i in range(1, 5)], 'back': ['cone_back_%d' % i for i in range(1, 5)],
         'scope': ['swirl_%d' % i for i in range(1, 9)]}],
        [obj('Back', None, None, [sr('cone_back_1', ORDER['back'])]),
         obj('Swirl', [0, 2.6], None, [sr('swirl_1', ORDER['cream'])]),
         obj('Front', None, None, [sr('cone_top_1', ORDER['front'])])]
        + toppings(3.95, 1.75, tall=2.4) + pads(1, [0, 1.6], [2.8, 5.4]), active=False))
    # 2: one scoop on the chosen cone
    p = 'Treats/Treat2'
    t.append(obj('Treat2', [0, -2.29], 1.0, [
        {'type': 'Cone_CubeActive', 'topbg': p + '/Front', 'backbg': p + '/Back', 'scopebg': p + '/Scoop',
         'top': ['cone_top_%d' % i for i in range(1, 5)], 'back': ['cone_back_%d' % i for i in range(1, 5)],
         'scope': ['scoop_%d' % i for i in range(1, 9)]}],
        [obj('Back', None, None, [sr('cone_back_1', ORDER['back'])]),
         obj('Scoop', [0, 2.04], None, [sr('scoop_1', ORDER['cream'])]),
         obj('Front', None, None, [sr('cone_top_1', ORDER['front'])])]
        + toppings(2.98, 2.0) + pads(2, [0, 1.3], [2.6, 4.8]), active=False))
    # 3: the machine cup, three layers in the chosen cup
    p = 'Treats/Treat3'
    t.append(obj('Treat3', [0, -1.9], 1.3, [
        {'type': 'Machine_CupActive', 'cupmachine': [p + '/Cup%d' % i for i in range(1, 5)]},
        {'type': 'Further_Scope', 'scopebg1': p + '/Layer1', 'scopebg2': p + '/Layer2', 'scopebg3': p + '/Layer3',
         'scope1': ['cup_layer_%d' % i for i in range(1, 9)], 'scope2': ['cup_layer_%d' % i for i in range(1, 9)],
         'scope3': ['cup_layer_%d' % i for i in range(1, 9)]}],
        [obj('Layer1', [0, -0.87], None, [sr('cup_layer_1', ORDER['cream'])]),
         obj('Layer2', [0, -0.05], None, [sr('cup_layer_2', ORDER['cream'] + 1)]),
         obj('Layer3', [0, 0.77], None, [sr('cup_layer_3', ORDER['cream'] + 2)])]
        + [obj('Cup%d' % i, None, None, [sr('cup_%d' % i, ORDER['front'] - 1)], active=False) for i in range(1, 5)]
        + toppings(1.3, 2.6, flat=True) + pads(3, [0, 0.5], [3.4, 3.6]), active=False))
    # 4: three scoops in the chosen cup
    p = 'Treats/Treat4'
    t.append(obj('Treat4', [0, -1.9], 1.3, [
        {'type': 'Cup_CubeActive', 'cupcube': [p + '/Cup%d' % i for i in range(1, 5)]},
        {'type': 'Further_Scope', 'scopebg1': p + '/Spot1', 'scopebg2': p + '/Spot2', 'scopebg3': p + '/Spot3',
         'scope1': ['scoop_%d' % i for i in range(1, 9)], 'scope2': ['scoop_%d' % i for i in range(1, 9)],
         'scope3': ['scoop_%d' % i for i in range(1, 9)]}],
        [obj('Spot1', [-0.62, 1.05], 0.8, [sr('scoop_1', ORDER['cream'])]),
         obj('Spot2', [0.62, 1.05], 0.8, [sr('scoop_2', ORDER['cream'])]),
         obj('Spot3', [0, 2.2], 0.8, [sr('scoop_3', ORDER['cream'] + 3)])]
        + [obj('Cup%d' % i, None, None, [sr('cup_%d' % i, ORDER['cream'] + 2)], active=False) for i in range(1, 5)]
        + toppings(2.95, 1.7) + pads(4, [0, 1.0], [3.4, 4.2]), active=False))
    # 5: one scoop on the chosen tall waffle cone
    p = 'Treats/Treat5'
    t.append(obj('Treat5', [0, -2.21], 0.9, [
        {'type': 'Cone_CubeActive', 'topbg': p + '/Front', 'backbg': p + '/Back', 'scopebg': p + '/Scoop',
         'top': ['waffle_top_%d' % i for i in range(1, 4)], 'back': ['waffle_back_%d' % i for i in range(1, 4)],
         'scope': ['scoop_%d' % i for i in range(1, 9)]}],
        [obj('Back', None, None, [sr('waffle_back_1', ORDER['back'])]),
         obj('Scoop', [0, 2.22], None, [sr('scoop_1', ORDER['cream'])]),
         obj('Front', None, None, [sr('waffle_top_1', ORDER['front'])])]
        + toppings(3.16, 2.0) + pads(5, [0, 1.2], [2.8, 5.4]), active=False))
    # 6: the slush in its flavour, with the straw
    p = 'Treats/Treat6'
    t.append(obj('Treat6', [0, -1.35], 0.95, [
        {'type': 'Slush_Active', 'oldslush': p + '/Slush', 'newslush': ['slush_%d' % i for i in range(1, 9)]}],
        [obj('Straw', [0.84, 0.8], None, [sr('straw', ORDER['back'])]),
         obj('Slush', [0, -0.26], None, [sr('slush_1', ORDER['cream'])]),
         obj('Glass', None, None, [sr('glass', ORDER['front'])])]
        + toppings(1.78, 2.8, flat=True, x=-0.15) + pads(6, [0, 0.2], [3.6, 5.2]), active=False))
    # the cones stand in a holder, the cups and the slush on a cake stand
    for i, o in enumerate(t):
        o['children'].insert(0, obj('Holder', None, None, [], children=[
            stand_for_cone() if i in (0, 1, 4) else cake_stand()]))
    return t


def fix_holders(treat_list):
    """The holders are drawn in world units below the treat: pull them out of the treat's
    scale by moving them to the top level, one per treat, shown with it."""
    out = []
    for i, o in enumerate(treat_list):
        holder = o['children'].pop(0)['children'][0]
        pos = o['position']
        scale = o['scale']
        # a holder child keeps its world place: position in treat units
        hx, hy = holder['position']
        holder['position'] = [(hx - pos[0]) / scale, (hy - pos[1]) / scale]
        holder['scale'] = 1.0 / scale
        o['children'].insert(0, holder)
        out.append(o)
    return out


def button(name, anchor, position, size, sprite, target, component, method, arg=None, active=None, children=None):
    call = {'target': target, 'component': component, 'method': method}
    if arg is not None:
        call['arg'] = arg
    return obj(name, position, None, [{'type': 'Image', 'sprite': sprite}, {'type': 'Button', 'onClick': [call]}],
               children=children, active=active, rect={'anchor': anchor, 'size': size})


def picture(sprite, size):
    return obj('Picture', None, None, [{'type': 'Image', 'sprite': sprite, 'raycastTarget': False}],
               rect={'anchor': [0.5, 0.5], 'size': size})


def veil():
    """The cover a RewardFinal item brings along: a soft see-through veil that takes the press
    while the item is locked and is switched off with the lock."""
    return obj('Veil', None, None, [{'type': 'Image', 'color': '#fff4fa73'}],
               rect={'anchor': [0.5, 0.5], 'size': [128, 128]})


def sparkle():
    """A small sparkle on the upper left of a locked item, clear of the lock icon."""
    return obj('Sparkle', [-42, 42], None, [{'type': 'Image', 'sprite': 'particle_sparkle', 'raycastTarget': False}],
               rect={'anchor': [0.5, 0.5], 'size': [44, 44]})


def locked(grid, item):
    """The item with its lock component and the children that component expects: none for
    RewardLockRemover, one decoration for RewardFinalRemover, a decoration and the scene's own
    cover for RewardFinal."""
    lock = LOCKS.get((grid, item['name']))
    if not lock:
        return item
    item['components'].append({'type': lock})
    if lock == 'RewardFinalRemover':
        item['children'] = [sparkle()]
    elif lock == 'RewardFinal':
        item['children'] = [sparkle(), veil()]
    return item


def row_order(grid, looks):
    """The looks of a grid from left to right (zero-based). A RewardFinalRemover draws its lock
    icon at twice the size, 50 units right of and below the item's centre: in the last cell it
    would reach past the tray and the screen's edge, so such a look takes the fourth cell."""
    order = list(range(looks))
    for i in range(looks):
        if LOCKS.get((grid, 'Look%d' % (i + 1))) == 'RewardFinalRemover' and order.index(i) > 3:
            order.remove(i)
            order.insert(3, i)
    return order


def tray(name, sprite, height, children, active=None):
    return obj(name, None, None, [{'type': 'Image', 'sprite': sprite, 'raycastTarget': False}], children=children,
               active=active, rect={'anchor': [0.5, 0], 'pivot': [0.5, 0], 'size': [1080, height]})


def deck():
    cells = [540 + (k - 2.5) * 168 for k in range(6)]
    categories = []
    for k, (name, prefix, _, _, badge) in enumerate(GROUPS):
        categories.append(button(name, [0, 0.5], [cells[k], 0], [158, 158], badge, 'Decorate', 'Main_Decorate',
                                 'Grid_Fun', k + 1, children=[picture(prefix + '_1', [120, 120])]))
    categories.append(button('Stickers', [0, 0.5], [cells[5], 0], [158, 158], 'deco_badge_lilac', 'Decorate',
                             'Main_Decorate', 'Grid_Fun', 6, children=[picture('sticker_1', [112, 112])]))
    grids = []
    for name, prefix, looks, method, _ in GROUPS:
        # an item is its picture alone: the slot behind it is drawn in the tray, and only a
        # locked item brings the children its lock lays itself around (see locked())
        order = row_order(name, looks)
        items = [locked(name, button('Look%d' % (i + 1), [0, 0.5], [cells[order.index(i)], 15], [128, 128],
                                     '%s_%d' % (prefix, i + 1), 'Decorate', 'Replace', method, i + 1))
                 for i in range(looks)]
        grids.append(tray(name, 'deco_grid', 290, items, active=False))
    stickers = []
    for i in range(STICKERS):
        row, col = divmod(i, 6)
        # a tap chooses the sticker; a finger that moves on takes it out of its cell (Sticker_Pick)
        item = button('Sticker%d' % (i + 1), [0, 0], [cells[col], 318 - row * 190], [128, 128],
                      'sticker_%d' % (i + 1), 'Decorate', 'Main_Decorate', 'Sub_Fun', i + 1)
        item['components'].append({'type': 'Sticker_Pick', 'mark': CHOSEN})
        stickers.append(locked('Stickers', item))
    grids.append(tray('Stickers', 'deco_grid_tall', 440, stickers, active=False))
    # the ring around the chosen sticker, over the sticker grid (not one of its items)
    grids.append(obj('ChosenSticker', None, None, [{'type': 'Image', 'sprite': 'sticker_chosen', 'raycastTarget': False,
                                                    'enabled': False}], rect={'anchor': [0, 0], 'size': [180, 180]}))
    return obj('Deck', None, None, [], rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]}, children=[
        tray('Categories', 'deco_tray', 260, categories),
        obj('Grids', None, None, [], rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]}, children=grids),
        button('OK', [1, 0], [-120, 560], [190, 190], 'btn_ok', 'Decorate', 'Main_Decorate', 'Ok_Fun', active=False),
    ])


def sound_toggle():
    return obj('Sound', [-120, -120], None, [{'type': 'sound_volue', 'on': 'Canvas/Buttons/Sound/On',
                                              'off': 'Canvas/Buttons/Sound/Off'}],
               rect={'anchor': [1, 1], 'size': [180, 180]}, children=[
        obj('On', None, None, [{'type': 'Image', 'sprite': 'btn_sound_on'},
                               {'type': 'Button', 'onClick': [{'target': 'Canvas/Buttons/Sound',
                                                               'component': 'sound_volue', 'method': 'On_Fun'}]}],
            rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]}),
        obj('Off', None, None, [{'type': 'Image', 'sprite': 'btn_sound_off'},
                                {'type': 'Button', 'onClick': [{'target': 'Canvas/Buttons/Sound',
                                                                'component': 'sound_volue', 'method': 'off_Fun'}]}],
            rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]}, active=False)])


def canvas():
    buttons = [
        button('Home', [0, 1], [120, -120], [180, 180], 'btn_home', 'Decorate', 'Main_Decorate', 'Wait_Home'),
        button('Restart', [0, 1], [120, -330], [180, 180], 'btn_restart', 'Decorate', 'Main_Decorate', 'Restart',
               active=False),
        button('Selection', [0, 1], [120, -540], [180, 180], 'btn_menu', 'Decorate', 'Main_Decorate',
               'wait_selection', active=False),
        sound_toggle(),
        button('Camera', [1, 1], [-120, -330], [180, 180], 'btn_camera', 'Photo', 'CaptureScreenShot',
               'CameraBtnClick'),
        button('Eat', [1, 1], [-120, -540], [180, 180], 'btn_eat', 'Decorate', 'Eat_Mode', 'Eat_Fun'),
        deck(),
    ]
    # left alone, the hand goes from a category to the treat; with a grid open, from its first
    # item to the treat (a touch on the treat's stamp is where a sticker goes)
    grids = 'Canvas/Buttons/Deck/Grids/'
    hint = obj('Hint', None, None, [
        {'type': 'Image', 'sprite': 'hand', 'raycastTarget': False, 'enabled': False},
        {'type': 'Idle_Hint', 'from': 'Canvas/Buttons/Deck/Categories/Sauce',
         'toOneOf': ['Treats/Treat%d/Stamp' % i for i in range(1, 7)],
         'thenFromOneOf': [grids + g[0] + '/Look1' for g in GROUPS] + [grids + 'Stickers/Sticker1'],
         'thenWhile': 'Canvas/Buttons/Deck/OK'}], rect={'anchor': [0.5, 0.5], 'size': [200, 220]})
    return obj('Canvas', None, None, [{'type': 'Canvas', 'referenceWidth': 1080}], children=[
        obj('Buttons', None, None, [], rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]},
            children=buttons), hint])


def burst(name, position=None, children=None, **kw):
    c = {'type': 'ParticleEffect', 'count': 14, 'lifetime': 0.8, 'speed': 4.5, 'spreadDegrees': 360, 'gravity': -3,
         'startSize': 0.55, 'endSize': 0.2, 'colors': ['#ffffff'], 'sprite': 'particle_star'}
    c.update(kw)
    return obj(name, position, None, [c], children=children)


def scene():
    t = fix_holders(treats())
    treat_paths = ['Treats/Treat%d' % i for i in range(1, 7)]
    replace = {'type': 'Replace'}
    for g, (name, prefix, looks, _, _) in enumerate(GROUPS):
        replace['oldsprite%d' % (g + 1)] = [p + '/' + TOPPING_OBJECTS[g] for p in treat_paths]
        replace['sprite%d' % (g + 1)] = ['%s_%d' % (prefix, i + 1) for i in range(looks)]
    replace['restartbtn'] = 'Canvas/Buttons/Restart'
    replace['selectionbtn'] = 'Canvas/Buttons/Selection'
    sticker_buttons = ['Canvas/Buttons/Deck/Grids/Stickers/Sticker%d' % i for i in range(1, STICKERS + 1)]
    decorate = {'type': 'Main_Decorate',
                'grids': ['Canvas/Buttons/Deck/Grids/' + n for n in [g[0] for g in GROUPS] + ['Stickers']],
                'gridbtn': ['Canvas/Buttons/Deck/Categories/' + n for n in [g[0] for g in GROUPS] + ['Stickers']],
                'hit': 'hit', 'sub_btn': sticker_buttons, 'active_Object': treat_paths,
                'okbtn': 'Canvas/Buttons/Deck/OK', 'main_grid': 'Canvas/Buttons/Deck/Categories'}
    eat = {'type': 'Eat_Mode', 'eatbtn': 'Canvas/Buttons/Eat', 'hit': 'hit',
           'hide': ['Canvas/Buttons/Deck', 'Canvas/Buttons/Eat'] + [p + '/Stamp' for p in treat_paths],
           'show': ['EatView', 'Canvas/Buttons/Selection'] + [p + '/Bite' for p in treat_paths]}
    colours = ['#ff8fb8', '#fff07a', '#7fd8f5', '#9de8c8', '#cdb8ff', '#ffb65c']
    # the fireworks burst around the top of the treat, where every screen shape shows them (on a
    # tablet the view ends 2.3 units above the treat), with a soft whoosh and pops
    fireworks = burst('fireworks', [0, 3.2], count=26, lifetime=1.3, speed=6.5, gravity=-2.5, startSize=0.6,
                      endSize=0.15, colors=colours, sprite='particle_star', sound='fireworks', soundVolume=0.55,
                      children=[
        burst('Left', [-3.0, -0.6], count=18, lifetime=1.1, speed=5.0, gravity=-2.5, startSize=0.55, endSize=0.1,
              colors=colours, sprite='particle_heart'),
        burst('Right', [3.0, 0.2], count=18, lifetime=1.1, speed=5.0, gravity=-2.5, startSize=0.55, endSize=0.1,
              colors=colours, sprite='particle_sparkle'),
        burst('High', [0.4, 1.2], count=20, lifetime=1.2, speed=5.5, gravity=-2.5, startSize=0.5, endSize=0.1,
              colors=colours, sprite='particle_star')])
    objects = [
        # On a screen shorter than the phone (a tablet, a window that is not portrait) the view
        # keeps its bottom edge, so the treat stands above the open grid as it does on the phone;
        # on a taller one it stays centred. The treat itself never moves: the bites are taken
        # where it stands in the world.
        obj('Main Camera', [0, 0, -10], None, [
            {'type': 'Camera', 'size': 9.6, 'background': '#fff0f6'},
            {'type': 'CameraScreenResolution', 'maintainWidth': True, 'initialresy': 1920, 'initialresx': 1080,
             'cam': 'Main Camera'},
            {'type': 'ScreenAnchor', 'anchorY': 1, 'tallAnchorY': 0.5}]),
        # the wallpaper and the table run on into the bands beside the picture (the light
        # behind the treat and the garland stay in the picture: mirrored they would be twice)
        obj('Background', None, None, [sr('bg_decorate', -100, True, 'bg_decorate_band')], children=[
            obj('Top', [0, 12.0], None, [sr('bg_decorate_top', -101, True)]),
            obj('Foot', [0, -12.0], None, [sr('bg_decorate_foot', -101, True)]),
            # the garland keeps its distance below the top edge on taller screens, between the
            # two columns of buttons (on shorter ones the view ends below it)
            obj('Garland', [0, 6.5], None, [sr('deco_garland', -99),
                                            {'type': 'ScreenAnchor', 'anchorY': 0.5, 'tallAnchorY': 1}])]),
        obj('Treats', None, None, [], children=t),
        obj('StickerTemplates', None, None, [], active=False, children=[
            # a placed sticker is moved by the finger, and taken off the treat (Sticker_Drag)
            obj('Sticker%d' % i, None, 0.3, [sr('sticker_%d' % i, ORDER['sticker']),
                                             {'type': 'CircleCollider2D', 'radius': 1.4},
                                             {'type': 'Sticker_Drag', 'screenPoint': [0, 0, 10]}])
            for i in range(1, STICKERS + 1)]),
        burst('hit', children=[
            burst('Hearts', count=8, lifetime=0.9, speed=3.5, gravity=-2, startSize=0.5, sprite='particle_heart'),
            burst('Sparkles', count=10, lifetime=0.6, speed=5.5, gravity=0, startSize=0.45, endSize=0.1,
                  sprite='particle_sparkle')]),
        fireworks,
        obj('Camera_sound', None, None, [{'type': 'AudioSource', 'clip': 'camera'}]),
        obj('EatView', None, None, [], active=False, children=[
            obj('Flare', [0, -0.95], 1.1, [sr('flare', -50), {'type': 'RotateFlareHolder'}]),
            obj('DepthMask', [40, 40], 0.55, [{'type': 'CutOut', 'sprite': 'bite_mark', 'backSortingOrder': ORDER['back'],
                                                 'frontSortingOrder': ORDER['sticker']}]),
            obj('eatingsound', None, None, [{'type': 'AudioSource', 'clip': 'munch'}])]),
        canvas(),
        # the camera's flash, over everything else and never in the photo
        obj('FlashCanvas', None, None, [{'type': 'Canvas', 'referenceWidth': 1080, 'sortOrder': 100}], children=[
            obj('Flash', None, None, [{'type': 'Image', 'color': '#ffffff00', 'raycastTarget': False}], active=False,
                rect={'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [0, 0]})]),
        obj('Photo', None, None, [{'type': 'CaptureScreenShot', 'buttons': ['Canvas/Buttons']},
                                  {'type': 'CaptureGalleryScreenshot'},
                                  {'type': 'Camera_Flash', 'flash': 'FlashCanvas/Flash'}]),
        obj('Decorate', None, None, [decorate, replace, eat]),
    ]
    return {'objects': objects}


def main():
    with open(OUT, 'w') as fh:
        json.dump(scene(), fh, indent=1)
        fh.write('\n')
    print('wrote', OUT)


if __name__ == '__main__':
    main()
