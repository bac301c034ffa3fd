#!/usr/bin/env python3
"""The story's cutscene lines in the three dialogue files (data/test_text_<Language>.yarn).

Run: python3 scripts/story/cutscene_lines.py. Each node below is written into every file,
replacing a node of the same title, so the three languages stay in step. A line is
(speaker, portrait, text); the speaker is the name shown in the box.
"""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
NAMES = {
    'English': {'me': 'Me', 'dz': 'Manager', 'sz': 'Suzuko', 'who': '???'},
    'Chinese': {'me': '我', 'dz': '店长', 'sz': '铃子', 'who': '？？？'},
    'Japanese': {'me': 'わたし', 'dz': '店長', 'sz': '鈴子', 'who': '？？？'},
}
PORTRAIT = {'me': 'player', 'dz': 'dianzhang', 'sz': 'suzuko', 'who': 'dianzhang'}

# node -> list of (speaker, mood, {language: text})
N = {}


def node(title, *lines):
    N[title] = lines


def L(who, mood, en, zh, ja):
    return (who, mood, {'English': en, 'Chinese': zh, 'Japanese': ja})


# The judged drink of the free drink-making room: verdict i as the dialogue reads it.
def VERDICT(i):
    return f'array_get(variable_global_get("bartending_free_condition_result"), {i})'


# Yarn control lines, the same in every language.
def IF(cond):
    return f'<<if {cond}>>'


def ELSEIF(cond):
    return f'<<elseif {cond}>>'


ELSE, ENDIF = '<<else>>', '<<endif>>'


# ---- the bus stop -------------------------------------------------------------------------
node('cutscene_busstation_0_0_0',
     L('me', 'surprised', "Hello? ...Oh! Yes, it's me. I've just got off the train.",
       '喂？……啊！是我是我，我刚下火车。',
       'もしもし？……あっ、はい、わたしです。いま電車を降りたところです。'),
     L('dz', 'happy', "Wonderful! Take the bus to the shopping street. It stops right by the shop, and I'll come and meet you!",
       '太好了！坐公交到商业街，车站就在店旁边，我过去接你！',
       'よかった！　バスで商店街まで来てね。お店のすぐそばに停まるから、迎えに行くよ！'))
node('cutscene_busstation_0_0_1',
     L('me', 'happy', "The bus is here. See you soon!", '公交车来了。待会儿见！', 'バスが来ました。あとで会いましょう！'),
     L('dz', 'normal', "Get off at the shopping street. And don't fall asleep on the way!",
       '在商业街下车哦。路上可别睡着了！', '商店街で降りてね。途中で寝ちゃだめだよ！'))

# ---- the shopping street ------------------------------------------------------------------
node('cutscene_businessRegion_0_0_0',
     L('me', 'normal', "So this is the shopping street... it smells of fresh bread.",
       '这就是商业街啊……空气里有刚出炉的面包香。', 'ここが商店街かあ……焼きたてのパンの匂いがする。'),
     L('me', 'happy', "The shop should be somewhere along here.", '店应该就在这条街上。', 'お店はこの通りのどこかにあるはず。'))
node('cutscene_businessRegion_0_0_1',
     L('me', 'worried', "Noodles, the post office, a bun shop... no bubble tea yet.",
       '面馆、邮局、包子铺……还没看到奶茶店。', 'ラーメン屋さん、郵便局、肉まん屋さん……タピオカのお店はまだ見えない。'))
node('cutscene_businessRegion_0_0_2',
     L('me', 'happy', "Oh! The pink awning over there. That must be it!",
       '啊！那边粉色遮阳棚的，一定就是那家店！', 'あっ！　あのピンクのひさし、きっとあそこだ！'))
node('cutscene_businessRegion_0_0_3',
     L('who', 'surprised', "Coming through! Sorry! The brakes... the brakes won't—",
       '让一让！对不起！刹车……刹车不灵了——', 'どいてどいてー！　ごめんなさい！　ブレーキが……ブレーキがー！'),
     L('me', 'surprised', "Wait, wait, wait!", '等、等、等一下！', 'ちょ、ちょっと待って！'))
node('cutscene_businessRegion_0_0_4',
     L('me', 'worried', "Ow... ow, ow...", '哎哟……好痛……', 'いたた……いたたた……'),
     L('who', 'surprised', "Are you alive? Please tell me you're alive!", '你还好吗？拜托，说句话呀！', '大丈夫!?　お願い、返事して！'))
node('cutscene_businessRegion_0_0_5',
     L('dz', 'surprised', "I'm so sorry! I was rushing to meet someone off the bus, and the tricycle just wouldn't stop...",
       '真的对不起！我急着去车站接人，结果这辆三轮车怎么都停不下来……',
       '本当にごめんなさい！　バスで来る人を迎えに急いでたら、三輪車が止まらなくて……'),
     L('me', 'worried', "I think... I'm still in one piece.", '我好像……还全须全尾的。', 'たぶん……どこも折れてない、です。'))
node('cutscene_businessRegion_0_0_6',
     L('dz', 'normal', "Wait. A suitcase... you're not our new barista, are you?",
       '等等，这个行李箱……你该不会就是新来的店员吧？', 'あれ、そのスーツケース……もしかして、新しい店員さん？'),
     L('me', 'surprised', "...You're the manager?", '……您就是店长？', '……店長さん、ですか？'),
     L('dz', 'happy', "Welcome to town! Some first meeting, huh? Come on, the shop's right here. Let me make you a drink to say sorry.",
       '欢迎来到小镇！这见面方式可真特别。走吧，店就在前面，我请你喝一杯赔罪。',
       'ようこそ、この町へ！　すごい出会い方になっちゃったね。お店はすぐそこだから、おわびに一杯ごちそうさせて。'))

# ---- the shop -----------------------------------------------------------------------------
node('cutscene_businessRegion_0_1_0',
     L('dz', 'happy', "Here we are! It's small, but it's ours. Welcome to the shop.",
       '到啦！店不大，但这是我们的店。欢迎！', '着いたよ！　小さいけど、ここがわたしたちのお店。ようこそ！'))
node('cutscene_businessRegion_0_1_1',
     L('me', 'happy', "It's lovely... and it smells of brown sugar.", '好漂亮……还有一股黑糖的香味。', 'すてき……黒糖のいい匂いがします。'),
     L('dz', 'normal', "That's the pearls. We cook them fresh every morning.", '那是珍珠的味道，我们每天早上现煮。', 'それはタピオカの匂い。毎朝ここで炊いてるんだ。'))
node('cutscene_businessRegion_0_1_2',
     L('dz', 'normal', "Customers order at the counter, and we make everything right behind it.",
       '客人在柜台点单，所有饮品都在柜台后面现做。', 'お客さんはカウンターで注文して、飲み物は全部その奥で作るの。'))
node('cutscene_businessRegion_0_1_3',
     L('dz', 'normal', "Cups here, toppings in that box, then the milk and the tea. Every drink starts with a cup.",
       '这里放杯子，那个箱子里是配料，再过去是牛奶和茶。每一杯都从拿杯子开始。',
       'ここがカップ、あの箱にトッピング、その先がミルクとお茶。どの一杯も、まずはカップから。'))
node('cutscene_businessRegion_0_1_4',
     L('dz', 'happy', "Don't worry about remembering it all today. I'll show you properly when we're open.",
       '今天不用急着全记住，开店的时候我再好好教你。', '今日は全部覚えなくて大丈夫。お店を開けるときに、ちゃんと教えるからね。'))
node('cutscene_businessRegion_0_1_5',
     L('me', 'normal', "And the tables out here?", '那外面这些桌子呢？', 'こっちのテーブルは？'),
     L('dz', 'normal', "That's where our regulars sit. Make it cosy, and they'll stay longer.",
       '那是熟客们坐的地方。布置得舒服些，他们就愿意多待一会儿。',
       '常連さんの席だよ。居心地よくしておくと、長くいてくれるの。'))
node('cutscene_businessRegion_0_1_6',
     L('dz', 'serious', "One more thing. We open in the morning and close in the evening. What happens after dark... you'll hear about soon enough.",
       '还有一件事。我们早上开门，傍晚打烊。至于天黑以后嘛……你很快就会知道了。',
       'それと、もうひとつ。お店は朝に開けて、夕方に閉めるの。暗くなってからのことは……そのうちわかるよ。'),
     L('me', 'worried', "That sounds a bit ominous.", '听起来有点吓人……', 'なんだか、ちょっと怖いんですけど……'))
node('cutscene_businessRegion_0_1_7',
     L('dz', 'happy', "Ha! Never mind me. You must be worn out after that trip. And that crash.",
       '哈哈，别在意！坐了一路车，又被我撞了一下，你肯定累坏了。',
       'あはは、気にしないで！　長旅のうえにわたしにぶつかられて、くたくたでしょ。'))
node('cutscene_businessRegion_0_1_8',
     L('dz', 'normal', "Your room's in the house up the road. Let me show you.", '你住的地方就在前面那栋房子里，我带你去。', '住むところは、この先の家だよ。案内するね。'),
     L('me', 'happy', "Thank you!", '谢谢店长！', 'ありがとうございます！'))

# ---- the house ----------------------------------------------------------------------------
node('cutscene_livingroom_0_0_0',
     L('dz', 'normal', "This is the house. The kitchen's yours to use, and the sofa's for collapsing on after a long day.",
       '这就是你住的房子。厨房随便用，沙发是给你累了一天瘫着用的。',
       'ここがこれから住む家。台所は自由に使ってね。ソファは、くたくたの日に倒れこむ用。'))
node('cutscene_livingroom_0_0_1',
     L('dz', 'happy', "I live just round the corner, so shout if anything's broken. Which it probably is.",
       '我就住在拐角那边，哪里坏了就喊我。嗯……估计总有地方是坏的。',
       'わたしはすぐそこの角に住んでるから、何か壊れてたら呼んでね。たぶん、どこか壊れてるけど。'))
node('cutscene_livingroom_0_0_2',
     L('me', 'happy', "It already feels like home.", '已经有家的感觉了。', 'もう、わが家みたいな気がします。'),
     L('dz', 'normal', "Your room's upstairs. Come on.", '你的房间在楼上，走吧。', 'あなたの部屋は二階だよ。行こう。'))
node('cutscene_livingroom_0_1_0',
     L('dz', 'normal', "That door's yours. The bed's made and there's a fresh towel.",
       '那扇门就是你的房间。床铺好了，还放了条新毛巾。', 'あのドアがあなたの部屋。ベッドは整えてあるし、新しいタオルも置いてあるよ。'))
node('cutscene_livingroom_0_1_1',
     L('dz', 'happy', "Get some sleep. Tomorrow's your first day. See you at the shop in the morning!",
       '早点睡吧，明天就是你的第一天了。明早店里见！', 'ゆっくり寝てね。明日から初日だよ。朝、お店で会おうね！'),
     L('me', 'happy', "Good night, manager. And... thanks for today.", '店长晚安。还有……今天谢谢您。', 'おやすみなさい、店長。それと……今日はありがとうございました。'))
node('cutscene_livingroom_1_0_0',
     L('dz', 'normal', "Sorry to drop in. Settling in all right? If anything in the house gives you trouble, just tell me.",
       '打扰啦。住得还习惯吗？房子有什么问题尽管跟我说。',
       'おじゃまします。もう慣れた？　家のことで困ったら、なんでも言ってね。'))

# ---- the evening tutorials ----------------------------------------------------------------
node('cutscene_bartending_free_cutscene_0_0_0',
     L('dz', 'normal', "Good work today! Before you go, there's someone I'd like you to meet.",
       '今天辛苦啦！下班之前，我想介绍一个人给你认识。', '今日もおつかれさま！　帰る前に、紹介したい人がいるんだ。'))
node('cutscene_bartending_free_cutscene_0_0_1',
     L('sz', 'shy', "Um... good evening. Am I too late?", '那个……晚上好。我是不是来晚了？', 'あの……こんばんは。遅くなっちゃいましたか？'),
     L('dz', 'happy', "Right on time, Suzuko.", '来得正好，铃子。', 'ちょうどいいところだよ、鈴子ちゃん。'))
node('cutscene_bartending_free_cutscene_0_0_2',
     L('dz', 'normal', "Suzuko drops by every evening. Tonight she'd like something that isn't on the menu.",
       '铃子每天傍晚都会来。今晚她想喝一杯菜单上没有的。', '鈴子ちゃんは毎日夕方に来てくれるの。今夜はメニューにない一杯がほしいんだって。'),
     L('sz', 'normal', "Milk tea, but not too strong... and some coconut jelly, please.",
       '想要一杯奶茶，茶味淡一点……再加些椰果。', 'ミルクティーで、お茶は控えめに……ナタデココも入れてください。'))
node('cutscene_bartending_free_cutscene_0_0_3',
     L('dz', 'happy', "The drink room out back is where we try new things. Go on, make her one. I'll watch.",
       '后面的调饮室是我们试新配方的地方。去吧，给她做一杯，我在旁边看着。',
       '奥のドリンクルームは、新しい一杯を試す場所。さあ、作ってあげて。わたしは見てるから。'),
     L('me', 'worried', "Me? Already? ...Okay. Let's do this!", '我？现在就上？……好，拼了！', 'わたしが？　もう？　……よし、やってみます！'))
node('cutscene_bartending_free_cutscene_0_1_0',
     IF(VERDICT(0) + ' == "<"'),
     L('sz', 'normal', "Mm... it's mostly milk. I can hardly taste the tea.",
       '嗯……几乎都是牛奶，茶味淡得快尝不出来了。', 'うーん……ほとんどミルクですね。お茶の味がほとんどしません。'),
     ELSEIF(VERDICT(0) + ' == ">"'),
     L('sz', 'surprised', "Oh, that's strong! A little too bitter for me.",
       '哇，茶好浓！对我来说有点苦了。', 'わっ、濃い！　わたしにはちょっと苦すぎるかも。'),
     ELSE,
     L('sz', 'happy', "The tea is just right. Smooth, and not too strong.",
       '茶味刚刚好，顺滑又不会太浓。', 'お茶の加減がちょうどいいです。まろやかで、濃すぎなくて。'),
     ENDIF,
     IF(VERDICT(1) + ' == "<"'),
     L('sz', 'shy', "Is there coconut jelly in it? I've only found a piece or two.",
       '里面有椰果吗？我只吃到一两块。', 'ナタデココ、入ってますか？　ひとつかふたつしか見つからなくて。'),
     ELSEIF(VERDICT(1) + ' == ">"'),
     L('sz', 'surprised', "So much coconut jelly! It's more jelly than drink.",
       '好多椰果！都快变成吃椰果而不是喝奶茶了。', 'ナタデココがいっぱい！　飲み物というより、ほとんどゼリーです。'),
     ELSE,
     L('sz', 'happy', "And the coconut jelly: a nice chewy bite in every sip.",
       '椰果也刚好，每一口都嚼得到。', 'ナタデココもちょうどよくて、ひと口ごとにぷにぷにです。'),
     ENDIF,
     L('dz', 'happy', "Not bad for a first try. You'll get a feel for it soon.",
       '第一次做成这样很不错了，很快就会找到感觉的。', '初めてにしては上出来だよ。すぐにコツがつかめるはず。'),
     L('sz', 'shy', "I'll come again tomorrow. Good night!", '我明天还来。晚安！', 'また明日も来ますね。おやすみなさい！'))
node('cutscene_bartending_free_cutscene_1_0_0',
     L('dz', 'normal', "Suzuko left another request. This time she'd like a recipe from our book, made exactly right.",
       '铃子又来点单了。这次她想要配方本上的一款，要做得分毫不差。',
       '鈴子ちゃんからまた注文だよ。今度はレシピ帳の一杯を、そのとおりにきっちり。'),
     L('me', 'worried', "Exactly right. No pressure, then.", '分毫不差……压力好大。', 'そのとおりにきっちり……プレッシャーですね。'))
node('cutscene_bartending_free_cutscene_1_1_0',
     IF(VERDICT(0) + ' == ""'),
     L('dz', 'serious', "Hmm, that's not any recipe from our book. Well, let's see what our guest thinks.",
       '嗯……这可不是配方本上的任何一款。算了，先听听客人怎么说吧。',
       'うーん、レシピ帳のどれでもないね。まあ、お客さんの感想を聞いてみよう。'),
     ELSE,
     L('dz', 'happy', "A {" + VERDICT(0) + "}! It looks just like the recipe card. Let's see what our guest thinks.",
       '是{' + VERDICT(0) + '}！和配方卡上一模一样。来看看客人怎么说吧。',
       '{' + VERDICT(0) + '}だね！　レシピカードとそっくり。お客さんの感想を聞いてみよう。'),
     ENDIF)
node('cutscene_bartending_free_cutscene_1_1_1',
     L('sz', 'normal', "Good evening! Is it ready?", '晚上好！做好了吗？', 'こんばんは！　できましたか？'))
node('cutscene_bartending_free_cutscene_1_1_2',
     IF(VERDICT(0) + ' == ""'),
     L('sz', 'shy', "Mm... it's not quite the one I remember. But it's kind of you to try.",
       '嗯……和我记忆里的不太一样。不过谢谢你这么用心。', 'うーん……思い出の味とは少し違うみたい。でも、作ってくれてうれしいです。'),
     ELSE,
     L('sz', 'happy', "Mm! This is the one. Exactly how I remember it.", '嗯！就是这个味道，和我记忆里的一模一样。', 'ん！　これです。思い出の味そのままです。'),
     ENDIF)
node('cutscene_bartending_free_cutscene_1_1_3',
     L('sz', 'shy', "My grandmother used to make this for me... Thank you.", '这是我外婆以前常给我做的……谢谢你。', 'おばあちゃんがよく作ってくれたんです……ありがとう。'))
node('cutscene_bartending_free_cutscene_1_1_4',
     L('dz', 'happy', "That's what this shop is for. Good work today. Go and get some rest.",
       '这就是我们开这家店的意义。今天辛苦了，快回去休息吧。', 'それが、このお店のいちばん大事なところ。今日もおつかれさま。ゆっくり休んでね。'))

# ---- the guided first drink ---------------------------------------------------------------
node('cutscene_bartending_free_cutscene_2_0_0',
     L('dz', 'happy', "Let's practise! This time you're the customer. Watch what I do.",
       '我们来练习一下！这次你来当客人，看我怎么做。', '練習してみよう！　今回はあなたがお客さん役。わたしのやり方を見ててね。'))
node('cutscene_bartending_free_cutscene_2_0_1',
     L('me', 'happy', "One brown sugar pearl milk tea, please!", '一杯黑糖珍珠奶茶，谢谢！', '黒糖タピオカミルクティーをひとつ、お願いします！'),
     L('dz', 'normal', "Coming right up! First, a cup.", '马上好！第一步，拿杯子。', 'かしこまりました！　まずはカップから。'))
node('cutscene_bartending_free_cutscene_2_0_2',
     L('dz', 'normal', "See how the station lights up when I'm close? Press the button there, and you pick up what it holds.",
       '看到了吗？走近的时候工作台会亮起来，这时按下按键，就能拿起上面的东西。',
       '近づくと台が光るでしょ？　そこでボタンを押すと、置いてあるものを手に取れるの。'))
node('cutscene_bartending_free_cutscene_2_0_3',
     L('dz', 'normal', "A plastic cup. Now the toppings: today's pearls are in that box.",
       '塑料杯拿好了。接下来是配料，今天的珍珠就在那个箱子里。', 'プラカップ、よし。次はトッピング。今日のタピオカはあの箱の中。'))
node('cutscene_bartending_free_cutscene_2_0_4',
     L('dz', 'normal', "Pearls first, so they sit at the bottom. Then the milk...", '先放珍珠，让它沉在杯底。然后是牛奶……', 'タピオカは先に入れて、底に沈めるの。次にミルク……'))
node('cutscene_bartending_free_cutscene_2_0_5',
     L('dz', 'normal', "...and black tea to finish.", '……最后加红茶。', '……最後に紅茶。'))
node('cutscene_bartending_free_cutscene_2_0_6',
     L('dz', 'happy', "Pearls, milk, black tea. That's our milk tea!", '珍珠、牛奶、红茶，我们的珍珠奶茶就完成啦！', 'タピオカ、ミルク、紅茶。これでうちのミルクティーの完成！'))
node('cutscene_bartending_free_cutscene_2_0_7',
     L('dz', 'normal', "The picture over my head shows what I'm holding. When it matches the order, the drink's done.",
       '我头顶上的图案就是手里拿着的东西。和客人点的一样，这杯就做好了。',
       '頭の上の絵が、いま持っているもの。注文と同じになったら、その一杯はできあがり。'))
node('cutscene_bartending_free_cutscene_2_0_8',
     L('dz', 'normal', "Then hand it to the customer at the counter, and ring it up at the till.",
       '然后在柜台把饮品交给客人，再到收银台结账。', 'そうしたらカウンターでお客さんに渡して、レジでお会計。'),
     L('me', 'happy', "Thank you!", '谢谢！', 'ありがとうございます！'))
node('cutscene_bartending_free_cutscene_2_0_9',
     L('dz', 'happy', "That's all there is to it! Here, I've written down the main points for you.",
       '就是这么简单！来，我把要点给你写下来了。', 'これで全部！　はい、大事なところをまとめておいたよ。'))

# ---- the opening's pages, told up to the arrival ------------------------------------------
PAGES = {
    6: ("The notice said: take the train to the lake, then the bus to the shopping street. Someone would be there to meet me.",
        '启事上写着：坐火车到湖边，再坐公交到商业街，会有人来接我。',
        '貼り紙にはこう書いてあった。電車で湖まで来て、そこからバスで商店街へ。迎えの人が待っています、と。'),
    7: ("On the train I couldn't sit still. I rehearsed my first hello a hundred times.",
        '一路上我坐立不安，在心里把第一句问候练了一百遍。',
        '電車の中では、ずっとそわそわしていた。最初のあいさつを、心の中で百回は練習した。'),
    8: ("I pictured a little bus climbing the hill road, every bend smelling of grass and water.",
        '我想象着一辆小小的公交车爬上山路，每一个弯道都飘着青草和湖水的味道。',
        '小さなバスが山道を登っていくところを想像した。カーブのたびに、草と水の匂いがするんだろう。'),
    9: ("Red roofs, a quiet harbour, and somewhere down there a little tea shop, waiting for me.",
        '红色的屋顶，安静的码头，还有藏在某个角落里、正等着我的那家小奶茶店。',
        '赤い屋根、静かな船着き場。そしてどこかに、わたしを待っている小さなお茶のお店。'),
    10: ("And the manager at the door, waving, calm and kind. That's how I imagined it, anyway.",
         '还有站在门口、温柔地冲我挥手的店长。至少，我是这么想象的。',
         'お店の前で、やさしく手を振ってくれる店長さん。少なくとも、わたしはそう思っていた。'),
}

LANGS = ('English', 'Chinese', 'Japanese')


def node_text(title, lines, lang):
    out = [f'title: {title}', 'tags: cutscene', '---']
    for line in lines:
        if isinstance(line, str):  # a control line
            out.append(line)
            continue
        who, mood, texts = line
        out.append(f'{NAMES[lang][who]}[{PORTRAIT[who]}_{mood}]: {texts[lang]}')
    out.append('===')
    return '\n'.join(out) + '\n'


def replace_node(text, title, body):
    pattern = re.compile(r'(^|\n)title: ' + re.escape(title) + r'\n.*?\n===\n', re.S)
    m = pattern.search(text)
    if m:
        start = m.start() + (1 if m.group(1) else 0)
        return text[:start] + body + text[m.end():]
    if not text.endswith('\n'):
        text += '\n'
    return text + body


def page_text(title, text, lang_text):
    return f'title: {title}\ntags: opening\n---\n{lang_text}\n===\n'


def main():
    for i, lang in enumerate(LANGS):
        path = os.path.join(ROOT, 'data', f'test_text_{lang}.yarn')
        text = open(path, encoding='utf-8').read()
        for page, texts in PAGES.items():
            text = replace_node(text, f'opening_{page}', page_text(f'opening_{page}', None, texts[i]))
        for title, lines in N.items():
            text = replace_node(text, title, node_text(title, lines, lang))
        open(path, 'w', encoding='utf-8').write(text)
    print(len(N), 'cutscene nodes')


if __name__ == '__main__':
    main()
