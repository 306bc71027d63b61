/*
 * Builds the encyclopedia's written pages as CodexEntry values. Mechanics and Questions each fill
 * a list in reading order, handing the lines of a page to Mech or Q, which set the tab, glyph and
 * colour and join the lines into one body. Q also derives the subtitle from the first answer line
 * through Strip, whereas Mech is given one. Some figures come from the constants below or from
 * CodexHarborPages, but many stand in the sentences themselves, and some are repeated on several
 * pages, so a changed rule has to be followed through both lists.
 */
#include "meta/codex/codex_text.h"

#include "engine/gui/utf8_text.h"
#include "meta/codex/codex_format.h"
#include "meta/codex/codex_harbor_pages.h"
#include "meta/codex/codex_tabs.h"

#include <fmt/core.h>

using CodexFormat::Decimals;
using CodexFormat::Percent;

namespace {

constexpr Color MechanicsColor{0.6f, 0.68f, 0.86f, 1};
constexpr Color QuestionColor{0.86f, 0.72f, 0.5f, 1};
constexpr std::string_view QuestionGlyph = "问";
constexpr std::string_view Ellipsis = "…";

// Figures the pages quote of the rules of placement, adjacency and prices. They are part of the written
// text: the rules keep their own copies in the run's tuning, and the pages are revised with them.
constexpr float HighGroundRangeBonus = 0.2f;
// The share of speed that is left while climbing, not the share lost: the page says the speed is
// only this much.
constexpr float ClimbSpeedFactor = 0.45f;
constexpr float CrossbowSpeedPerNeighbour = 0.1f;
// Reached with three neighbours, 3 × 0.1; a fourth adds nothing.
constexpr float CrossbowSpeedMax = 0.3f;
constexpr float BellSpeedBonus = 0.15f;
// Reached with two bells, 2 × 0.15.
constexpr float BellSpeedMax = 0.3f;
constexpr float WindmillRangeBonus = 0.12f;
// Reached with two windmills, 2 × 0.12.
constexpr float WindmillRangeMax = 0.24f;
constexpr float FlareDamageBonus = 0.25f;
constexpr int HouseBedsPerNeighbour = 1;
// Reached with two neighbouring houses at one bed each.
constexpr int HouseBedsMax = 2;
constexpr float TowerPriceFactor = 1.25f;
// The factor on the build price at level 1, where the growth still has the exponent 0. From then
// on TowerUpgradeGrowth multiplies it once per level.
constexpr float TowerUpgradeFirst = 2.5f;
constexpr float TowerUpgradeGrowth = 2.0f;
// The oil at level 1. Its growth of 1.6 per level is written into the upgrade page's sentence and
// has no constant here.
constexpr int TowerUpgradeOil = 15;

using CodexFormat::H;
using CodexFormat::M;

// Puts a newline between the lines and none at the end; an empty list gives an empty string. The
// first line is told by its address, not by its text or by out being empty, so equal lines and an
// empty first line still get their separators.
std::string Join(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        if (&line != lines.begin()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

// The pages are kept one line of text to a source line, so each reads as the player sees it.
// clang-format off
std::vector<CodexEntry> CodexText::Mechanics() {
    // Headings and M lines are list items of their own, so Join gives them a line to themselves.
    // That matters because CodexSections::Split looks for a heading only at the start of a line.
    std::vector<CodexEntry> pages;
    // The 5, 10 and 15 nights that win a run are also the big-tide nights named on the wave page,
    // so the two pages have to agree.
    pages.push_back(Mech("一局怎么玩", "白天经营，夜里守塔", "流程 白天 夜晚 一局 通关 失败",
                         {
                             H("白天（约 35 秒）"),
                             "在灯光里建伐木场、采石场、渔场、住屋攒资源，收留靠岸的幸存者，补防御塔。",
                             H("夜晚（约 65 秒）"),
                             "迷雾分 3 波从红线标出的来路涌向灯塔，最后一波最重。守住到天亮，开黎明宝箱三选一遗物。",
                             H("胜负"),
                             "灯塔耐久归零就结束。第 1 次出海守 5 夜、第 2–6 次守 10 夜、之后守 15 夜通关。结束时按守住的夜数换「灯塔记忆」（局外成长）。",
                         }));
    // The halved range at night comes back in the answer on towers that do not fire, and the
    // damage rules for 雾影 in the answer on that monster. Those copies are plain text as well.
    pages.push_back(Mech("灯光与被照亮", "光决定能建哪、塔能打多远", "灯光 照亮 照明 光 白天射程 夜晚射程 黑暗",
                         {
                             "灯塔、火盆塔照亮周围的地块：只有灯光里的地块能建造、建筑才生产。",
                             H("被照亮的敌人"),
                             "站在灯光地块上、被灯塔光束扫到、在照明弹范围里、被风车吹到的敌人，算「被照亮」。",
                             H("射程"),
                             "白天防御塔用白天射程。夜里只能打到夜晚射程（白天射程的一半）内的敌人——但被照亮的敌人在白天射程内照样打得到。",
                             "雾影怕光：被照亮时多吃 50% 伤害，在黑暗里只吃一半；熄灯者被照亮会慌、减速。",
                             M("所以夜里要把光铺出去：火盆塔扩地盘，照明弹照远处，风车照身边。"),
                         }));
    // The light point, the hold to focus and the M key are described again on the page of computer
    // controls.
    pages.push_back(Mech("夜里管灯光", "轻点放光点，按住聚光", "光点 聚光 光束 灯油 手动 自动照明 瞄准 操作",
                         {
                             H("光点"),
                             "夜里轻点地面（电脑：左键点），灯塔光束马上照过去，并跟住那里的敌群慢慢挪。被照到的敌人算「被照亮」，塔在白天射程内都能打它们。点在建筑上是选建筑，不会放光点。",
                             H("聚光"),
                             "按住不动（约 0.3 秒后开始）：光束收窄，照到的敌人受到的伤害最多 +60%，同时每秒最多消耗 3 灯油。手指一动就取消，灯油用完聚不了光。",
                             H("自动接管"),
                             "8 秒不碰，光点淡掉，光束自己去照离灯塔最近的敌群。",
                             H("自动照明"),
                             "设置里打开「自动照明」（电脑：M 键）后，光束一直自己照，没有聚光，也不耗灯油。",
                         }));
    pages.push_back(Mech("地形高低", "高台射程远，怪物爬崖慢", "高台 地形 悬崖 爬 高低 射程",
                         {
                             H("高台"),
                             fmt::format("建在中央高台那一层（和灯塔一样高）的防御塔，射程 +{}。", Percent(HighGroundRangeBonus)),
                             H("爬崖"),
                             fmt::format("怪物往上爬一层台地时速度只有 {}，所以它们会尽量从低处绕；把塔守在必须爬上来的崖口最划算。会飞的灯蛾不受影响。", Percent(ClimbSpeedFactor)),
                         }));
    // The windmill's attack speed is written out as 15% and 30%, although its range comes from
    // constants. A change of BellSpeedBonus or BellSpeedMax therefore moves the bell line and
    // leaves the windmill line as it is. The figures for burning shots are literal too.
    pages.push_back(Mech("相邻加成", "挨着放的塔和住屋互相加成", "相邻 挨着 加成 组合 弩阵 钟声 顺风 照明 火光 邻里 摆放",
                         {
                             "「挨着」= 相邻的六边形格。建造时预览上会写这里能得到什么、会给旁边什么；选中塔时也会显示它现在的加成。",
                             H("弩阵"),
                             fmt::format("弩塔每挨着一座弩塔，攻速 +{}（最多 +{}）。", Percent(CrossbowSpeedPerNeighbour), Percent(CrossbowSpeedMax)),
                             H("钟声"),
                             fmt::format("雾钟塔让挨着它的其他防御塔攻速 +{}（几座雾钟最多 +{}）。", Percent(BellSpeedBonus), Percent(BellSpeedMax)),
                             H("顺风"),
                             fmt::format("驱雾风车让挨着它的其他防御塔攻速 +15%（最多 +30%）、射程 +{}（最多 +{}）。", Percent(WindmillRangeBonus), Percent(WindmillRangeMax)),
                             H("照明"),
                             fmt::format("照明弹炮让挨着它的弩塔、透镜塔伤害 +{}。", Percent(FlareDamageBonus)),
                             H("火光"),
                             "弹道的地面投影经过火盆 0.8 格内会附魔，命中点燃周围 1.1 格内敌人，每秒 4 点、持续 3 秒。已有范围的弹道半径扩大 30%，每发只附魔一次；透镜光束与钟声不属于弹道。相邻鱼叉和投石机仍保留原有点燃联动。",
                             H("邻里"),
                             fmt::format("住屋每挨着一座住屋，住房 +{}（最多 +{}）。", HouseBedsPerNeighbour, HouseBedsMax),
                             "伐木场挨着森林、采石场挨着岩石、渔场挨着水，产出本来就更多。",
                         }));
    // The question on elites repeats that the last wave of a big-tide night has them.
    pages.push_back(Mech("波次与来路", "每夜 3 波，越往后越难", "波次 来路 红线 第几波 精英 难度",
                         {
                             "每夜分 3 波，每一波有自己的主题（比如「礁甲蟹登陆」「灯蛾群」），来袭时屏幕上会喊出名字。入夜前的预警会显示来向和这一夜的阵容。",
                             "第 1 夜 2 条来路，每 4 夜多 1 条，最多 4 条。红线是怪物的路线，它们总走最快的路（岩石过不去，森林很慢）。",
                             "第 5、10、15 夜是「大潮」：怪更多，最后一波带多只精英和一个巨型首领。怪物只数每夜都在涨；小怪几乎不变硬，大块头越来越耐打。每个黎明灯塔修复 15% 耐久。",
                             M("新怪出场：第 1 夜雾影，第 2 夜潮尸，第 3 夜熄灯者和灯蛾，第 4 夜礁甲蟹。"),
                         }));
    pages.push_back(Mech("跳过白天", "准备好了就直接入夜", "跳过 白天 入夜 快进",
                         {
                             "点「跳过白天」直接入夜：补发已在工作的生产建筑在剩余白天能产出的资源，不推进施工和居民事件。施工中、黑暗中停工的建筑不补发。",
                         }));
    pages.push_back(Mech("局内存档与返航", "闪退后继续最近检查点", "存档 闪退 保存 继续 退出 返航 放弃",
                         {
                             "探险在开局、昼夜切换和无尽每轮清场后建立安全检查点；未决选择和施工结束后再保存。港口船坞可以继续或放弃这场探险。",
                             "局内设置的「保存并回港」保留探险；战斗中暂离会回退到最近检查点。「结束探险并结算」按已经守住的夜数或轮数结算，结束本局。",
                             "港口设置里的删档重玩会同时清除探险检查点，保留声音、画质等设置。",
                         }));
    pages.push_back(Mech("无尽黑夜", "挑战模式：一直是夜晚", "无尽 黑夜 挑战 模式 轮",
                         {
                             "在港口的出海面板选「无尽黑夜挑战」：没有白天，一轮怪接一轮，越来越多、越来越硬；你可以一直建塔、升级，每 3 轮开一次宝箱选遗物。",
                             "灯塔熄灭时结束，按坚持的轮数给科技点和物资，不算正式出海（不推进章节）。",
                         }));
    // Elites add their 50% to the monster's own resistance: an elite 熄灯者 resists 30% + 50% = 80%.
    pages.push_back(Mech("击退", "只有带击退的塔能推开怪物", "击退 推开 后退",
                         {
                             "普通攻击不会把怪物打退。会击退的只有：捕鲸叉炮、驱雾风车、带「击退」强化的塔，以及灯塔爆闪。",
                             "大块头难推：熄灯者抗 30%、潮尸抗 60%、礁甲蟹抗 85%，精英再 +50%，缩壳的礁甲蟹推不动。",
                         }));
    // The factor applies once per standing tower, whatever its kind. With three towers up, a tower
    // with a base price of 100 costs 100 × 1.25³, about 195. The question on tower prices formats
    // the same constant, so both pages change together.
    pages.push_back(Mech("造塔涨价", "塔越多越贵", "涨价 价格 造价 贵 资源 不够",
                         {
                             fmt::format("场上每立着一座防御塔（不分种类），下一座塔的造价 ×{}。塔被打掉，价格就降回来。经营建筑不涨价。", Decimals(TowerPriceFactor, 2)),
                             "放下一座建筑后会回到自由状态，要再放就重新点卡片。",
                             M("塔多了之后，把资源花在升级上往往更划算。"),
                         }));
    // The limits are plain text. The crossbow tower's 4 is repeated in the question on why no more
    // can be built, and the 35% output per level on the upgrade page.
    pages.push_back(Mech("数量上限", "每种塔和建筑一局最多几座", "上限 数量 最多 造满 已满 限制",
                         {
                             "每种防御塔和经营建筑一局里最多同时立着几座，建造卡片右上角写着「已造 / 上限」，造满了卡片变灰、点不起来。被摧毁的不算，可以补建。",
                             H("防御塔"),
                             "弩塔 4　火盆塔 4　雾钟塔 3　捕鲸叉炮 3　透镜塔 3　投石机 2　驱雾风车 2　照明弹炮 2",
                             H("经营建筑"),
                             "伐木场 4　采石场 4　渔场 3　住屋 4",
                             M("造满以后把资源花在升级上：防御塔每级三选一强化，经营建筑产出 +35% / 级。想要更多火力，就换别的塔种搭配。"),
                         }));
    // Tower upgrades climb much faster than those of ordinary buildings. By these formulas, with a
    // build price of 100, the level 3 step costs 100 × 2.5 × 2² = 1000 plus 15 × 1.6², about 38
    // oil, for a tower, but 100 × 1.7² = 289 for an ordinary building.
    pages.push_back(Mech("升级与强化", "无限升级，每级三选一", "升级 强化 等级 银 金 彩 perk",
                         {
                             fmt::format("点选建筑或灯塔 → 升级。普通建筑花费 = 造价 × 1.7^(等级-1)；防御塔贵得多：造价 × {} × {}^(等级-1)，外加灯油 {} × 1.6^(等级-1)。施工 3 / 6 / 10 / 12 秒，期间停产 / 停火。", Decimals(TowerUpgradeFirst, 1), Decimals(TowerUpgradeGrowth, 1), TowerUpgradeOil),
                             H("防御塔强化"),
                             "每升一级，从弹道 / 数值 / 特性三张里选一张，品级银 65% / 金 28% / 彩 7%，可以叠加。",
                             H("其他建筑"),
                             "产出 +35% / 级，住屋住房 +2 / 级，耐久 +20% / 级；灯塔灯光半径 +1 格、耐久 +50。",
                         }));
    // The uses of oil are listed again in the question on oil, and the fish eaten at dawn in the
    // one on hungry survivors.
    pages.push_back(Mech("资源", "木材 · 石料 · 鱼 · 灯油", "资源 木材 石料 鱼 灯油 食物",
                         {
                             "木材、石料：伐木场（挨着森林多产）、采石场（挨着岩石多产）。",
                             "鱼：渔场，黎明时幸存者要吃饭，没得吃会挨饿。",
                             "灯油：打死熄灯者 / 潮尸 / 礁甲蟹飞回的光点、宝箱。用在火盆 / 透镜 / 照明弹、塔的升级和灯塔升级。",
                         }));
    // Three houses make 2 + 3 × 2 = 8 beds, before upgrades and the neighbour bonus of the
    // adjacency page.
    pages.push_back(Mech("幸存者", "收留、派工、词条、传承", "幸存者 居民 派工 词条 住房 吃饭 传承",
                         {
                             "白天有漂流者靠岸，挑一个收留（要有住房：灯塔 2 + 住屋每座 2）。轻点幸存者再轻点建筑派工：在岗时产出 ×1.5，词条另有加成。",
                             "夜里幸存者回灯塔（夜猫子除外）。黎明吃鱼，没鱼会挨饿。",
                             "一局结束可以选一位传承到下一局；从港口出海时，可以选一位带回港口当居民。",
                         }));
    // The legendary chest of elites and its nightly limit are repeated in the question on elites.
    pages.push_back(Mech("宝箱、掉落与狂热", "打怪的随机奖励", "宝箱 掉落 遗物 连杀 狂热 精英",
                         {
                             "打怪有几率掉资源和宝箱，轻点收取；宝箱转盘有倍率。精英优先掉传说宝箱（每夜有上限，超出改掉稀有宝藏）。打倒首领掉一大把战利品并触发灯火狂热。",
                             "连杀到里程碑会触发「狂热」：所有塔攻速 ×1.5 一段时间。",
                             "每守住一夜，黎明宝箱三选一遗物，遗物整局有效。",
                         }));
    pages.push_back(Mech("灯塔记忆与天赋", "局外永久成长", "灯塔记忆 天赋 局外 成长 蓝图 营地",
                         {
                             "每局结束按守住的夜数、击杀和宝箱换灯塔记忆，在营地的天赋树里永久强化。局外蓝图解锁更多经营建筑和遗物。",
                         }));
    // The sum of technology points stands again in the question on them. A run won at 10 nights
    // brings 4 + 3 + 5 = 12, since only full groups of three nights count.
    pages.push_back(Mech("雾湾港与出海", "外围主界面", "港口 雾湾港 出海 探险 返航 科技点 蓝图",
                         {
                             "雾湾港是你的家：建房、修路、生产、和商船做生意。顶栏「出海」（或去船坞找阿铁）开始一局探险。",
                             H("返航带回"),
                             "科技点（4 + 每守 3 夜 +1，通关再 +5）、蓝图（建筑或防御塔，守得越久越容易）、一位收留的幸存者、剩余木 / 石 / 油的 30%、岚婆的日志残页。",
                             "主玩法里一开始只有弩塔，其他塔要在书记屋研究「军械」或带回蓝图。",
                             M("你不在港口的时候（出海或下线），港口是停住的。"),
                         }));
    // Six crates at the door is the state that the question on idle harbour buildings calls 堆满了.
    // The rule for goods set to 不收 is told again in the question on wheat.
    pages.push_back(Mech("港口：运输", "所有货都要推车运", "运输 搬运工 推车 马车 运输中心 码头 路",
                         {
                             "码头有 2 名搬运工，每座开工的运输中心再多 3 名。他们沿路推车：建筑门口堆满 6 箱就停产，等人来取。",
                             "规则：码头「收」的货先送码头；码头「不收」的货直接送给最近需要它的作坊；码头里的货再分给需要的作坊和小屋。",
                             "研究「手推车」一次运 6 件，「马车」一次 10 件、速度 +50%。建筑门口要挨着连到码头的路。",
                         }));
    // Automatic export keeps a stock of 10 and sells what lies above it: of 25 pieces, 15 go.
    pages.push_back(Mech("港口：仓库与贸易", "过滤器、行情、进出口", "仓库 过滤器 出口 进口 行情 暴涨 商船 自动",
                         {
                             "只有码头仓库里的货能卖。顶栏「仓库」里每种货可以设「收 / 不收」和「自动出口」（靠岸时自动卖掉 10 件以上的部分）。",
                             "商船每 90 秒来一次（研究远洋贸易 60 秒），停 40 秒。每次靠岸价格浮动，偶尔某种货暴涨 2.5–3.5 倍、持续 2 趟船。",
                             "几乎所有货都能进口，但进口价比出口价贵一截。",
                         }));
    // The tax list is fetched while the page is built, so it is not written out here, unlike the
    // other figures of this page. Three connected cottages and two residents brought home make 4 +
    // 12 + 2 = 18 people.
    pages.push_back(Mech("港口：工人与居民", "建筑要人才运转", "工人 居民 小屋 缺工人 没饭吃 交税 派驻",
                         {
                             "居民 = 码头 4 + 每座通路的小屋 4 + 带回来的居民。运输中心先分到人，其余按建造顺序。缺人的建筑头顶会写「缺工人」。",
                             fmt::format("小屋吃运来的食物交税：{}；花园让周围小屋税收 +50%。", CodexHarborPages::FoodTaxList()),
                             "带回来的有名字的居民可以派驻到建筑里：产出 ×1.5。",
                         }));
    // The 16 residents for chapter three fit the head count of the page before: the pier's 4 and
    // three connected cottages with 4 each.
    pages.push_back(Mech("港口：章节", "四章，越往后越繁荣", "章节 第二章 第三章 第四章 解锁",
                         {
                             "第一章「归港」：出海一次开启第二章。",
                             "第二章「田园」：种植园、牧场、加工坊。出海 3 次且居民 16 人开启第三章。",
                             "第三章「矿脉」：矿场、冶炼、砖窑。出海 5 次且建成冶炼厂开启第四章。",
                             "第四章「繁荣」：糕点、水手服、工具、首饰等三级加工。",
                         }));
    pages.push_back(Mech("操作（手机）", "手势一览", "操作 手势 触屏 拖动 缩放 旋转 摇杆",
                         {
                             "单指轻点：选择 / 派工 / 放置。单指拖动：平移镜头（建造中是拖动预览）。",
                             "从建造栏按住卡片拖到地图上松手 = 放下；红色虚影 = 不能放，底部会写原因。",
                             "双指捏合缩放、旋转转视角。港口里左下摇杆走路，走近 NPC 出现交互按钮。",
                         }));
    // The keys are plain text and not read from a key binding, so a changed binding has to be
    // written here too, and for M also on the page about light at night.
    pages.push_back(Mech("操作（电脑）", "键盘鼠标", "键盘 快捷键 电脑 鼠标 WASD",
                         {
                             "WASD / 中键拖拽平移，Q E / 右键拖拽旋转，滚轮缩放。",
                             "1–9 0 - = 选择建筑，左键放置，Esc / 右键取消；左键点选建筑，U 升级。",
                             "空格或点击右上角表盘暂停，Tab 白天 2 倍速，N 跳到下一阶段，F 爆闪，M 切换自动照明（手动时左键点地面放光点、按住聚光）。",
                         }));
    return pages;
}

// The first answer line of a page doubles as its subtitle, so it should open with the point of the
// answer; about the first 26 characters are what a list can show. The answers here use no headings
// or other markup.
std::vector<CodexEntry> CodexText::Questions() {
    std::vector<CodexEntry> pages;
    pages.push_back(Q("为什么这里不能建？", "不能建 建造 红色 灯光 地形",
                      {
                          "最常见是不在灯光里：只有灯塔 / 火盆塔照亮的地块能建。其次是地形不对（看建筑说明）、已经有建筑、资源不够。拖动时底部会写原因。",
                      }));
    pages.push_back(Q("塔为什么不打怪？", "塔 不打 射程 夜晚 照亮",
                      {
                          "夜里塔只能打夜晚射程（白天射程的一半）里的敌人，除非敌人被照亮。在来路上放火盆 / 照明弹 / 风车把光铺出去。",
                          "另外：捕鲸叉和投石机打不到飞行的灯蛾；投石机打不到脚下 2.5 格内的；升级施工期间停火。",
                      }));
    pages.push_back(Q("打礁甲蟹好慢怎么办？", "礁甲蟹 护甲 硬壳 缩壳 打不动",
                      {
                          "它有 50% 护甲，掉到半血还会缩壳 3 秒（普通攻击只剩 15%）。用重型攻击：捕鲸叉、投石机无视护甲和壳。看到灰白火星就是「打不动」的提示。",
                      }));
    pages.push_back(Q("潮尸打死了又站起来？", "潮尸 复活 不死 站起来",
                      {
                          "潮尸的特色「不死」：第一次倒下会趴一会儿，以 40% 血量站起来。趴着时打不动，等它起来再集火。",
                      }));
    pages.push_back(Q("灯蛾直接飞过来了！", "灯蛾 飞行 飞 打不到",
                      {
                          "灯蛾会飞，不走路线、直线扑向最近的光源（火盆塔、灯塔）。弩塔、透镜、照明弹能打；驱雾风车把它们吹远 3 倍还会晕。",
                      }));
    pages.push_back(Q("熄灯者怎么老咬我的火盆？", "熄灯者 火盆 冲刺 咬",
                      {
                          "熄灯者专挑会发光的建筑，在黑暗里冲刺 ×1.5。让它一路都在光里（被照亮时 ×0.7），再用雾钟减速、重鸣震晕。",
                      }));
    pages.push_back(Q("雾影怎么越打越多？", "雾影 成群 黑暗 伤害",
                      {
                          "雾影在黑暗里只吃一半伤害，站进灯光多吃 50%。把战场照亮，再用范围伤害（雾钟、投石、爆裂箭强化）清。",
                      }));
    // Takes the factor from the same constant as the mechanics page on prices.
    pages.push_back(Q("为什么防御塔越来越贵？", "贵 涨价 价格",
                      {
                          fmt::format("场上每多一座塔，下一座 ×{}。塔被打掉会降回来。塔多了以后升级更划算。", Decimals(TowerPriceFactor, 2)),
                      }));
    pages.push_back(Q("为什么弩塔造不了了？", "造不了 上限 已满 造满 灰 数量",
                      {
                          "每种塔和建筑一局有数量上限（弩塔 4 座），卡片右上角是「已造 / 上限」。造满了就升级已有的，或者换别的塔种；被摧毁的可以补建。",
                      }));
    pages.push_back(Q("放完建筑怎么不能连着放了？", "连续放 放置 自由状态",
                      {
                          "放下后回到自由状态，免得误放。要再放就重新点卡片（或拖一张出来）。",
                      }));
    pages.push_back(Q("怎么解锁新的防御塔？", "解锁 新塔 火盆 雾钟 投石 透镜 风车 鱼叉 照明弹 军械 蓝图",
                      {
                          "一开始只有弩塔。回到雾湾港，在书记屋用科技点研究「军械」：火盆塔、雾钟塔（第 1 章），投石机、驱雾风车（第 2 章），透镜塔（第 3 章，还要蓝图）。",
                          "捕鲸叉炮、照明弹炮只能出海带回蓝图。每种塔的解锁方式在图鉴「防御塔」里。",
                      }));
    // Has to agree with the harbour page about sailing out, which gives the same sum.
    pages.push_back(Q("科技点怎么来？", "科技点 研究",
                      {
                          "出海探险返航时带回：4 + 每守住 3 夜 +1，通关再 +5。居民心愿和引导任务也会给一点。",
                      }));
    // Five nights held without a win give 25% + 5 × 6% = 55%.
    pages.push_back(Q("蓝图怎么来？", "蓝图",
                      {
                          "出海返航时抽：概率 25% + 每守住一夜 6%（通关必得）。蓝图池里有港口建筑和防御塔。居民心愿偶尔也给。",
                      }));
    // The lighthouse's +50 durability and +1 light radius per upgrade also stand on the upgrade
    // page.
    pages.push_back(Q("灯塔被打得很快怎么办？", "灯塔 掉血 守不住 难",
                      {
                          "先看是哪种怪在打：熄灯者冲刺 → 铺光 + 雾钟；礁甲蟹 → 捕鲸叉 / 投石；成群雾影 → 照亮 + 范围伤害。",
                          "资源够就升级灯塔（耐久 +50、灯光 +1 格），爆闪留着敌群贴脸时用。港口研究「灯塔信标」，出海时灯塔耐久 +100。",
                      }));
    pages.push_back(Q("灯油用来干什么？", "灯油 油",
                      {
                          "造火盆 / 透镜 / 照明弹、升级防御塔（每级都要）和灯塔。",
                      }));
    pages.push_back(Q("幸存者挨饿了？", "挨饿 吃饭 鱼",
                      {
                          "黎明时每个幸存者吃一份鱼。多建渔场（挨着水多产），或派人去渔场值守。",
                      }));
    pages.push_back(Q("精英是什么？", "精英 金色",
                      {
                          "金色描边、体型更大，血量 ×4，优先掉传说宝箱（每夜有上限，超出掉稀有宝藏）。第 2 夜起偶尔出现，大潮夜的最后一波一定有。",
                      }));
    pages.push_back(Q("港口的建筑为什么不干活？", "港口 不干活 停产 未通路 缺工人 堆满了 缺原料",
                      {
                          "看它头顶的字：未通路（修一条路连到码头）、缺工人（多建小屋或带回居民）、缺原料（建上游建筑或进口）、堆满了（搬运工忙不过来：多建运输中心，或在仓库里设成「收」）。轻点建筑看详细信息。",
                      }));
    pages.push_back(Q("货怎么卖掉？", "卖 出口 商船 金币",
                      {
                          "货要先被搬运工运进码头仓库。商船靠岸时去码头找莫船长交易（出口 / 进口），或在仓库里给这种货开「自动」。看准暴涨的行情卖。",
                      }));
    pages.push_back(Q("为什么小麦没送到码头？", "小麦 过滤 不收 送哪",
                      {
                          "仓库里设成「不收」的货不会送码头，而是直接送给需要它的作坊（小麦 → 面包房）。没人需要就堆在门口。",
                      }));
    pages.push_back(Q("矿场建不了？", "矿场 矿脉 矿石",
                      {
                          "矿场只能建在对应的矿脉上（地上有矿石堆的格子），而且要第 3 章研究「采矿」。选中矿场时，能建的格子会圈上金色。",
                      }));
    pages.push_back(Q("怎么让港口发展更快？", "发展 赚钱 金币 税",
                      {
                          "先把食物链做起来（渔屋 → 小屋交税），再做加工品卖（布、糖、奶酪比原料值钱得多）。多建运输中心、研究手推车，派驻居民 ×1.5，盯着暴涨行情出货。",
                      }));
    // The harbour page about sailing out closes with the same rule.
    pages.push_back(Q("港口会在我不在的时候运转吗？", "离线 下线 停止 时间",
                      {
                          "不会。只有你在港口场景里时港口才运转；出海和下线期间都停着。",
                      }));
    // This answer has 27 characters, one over SubtitleLength, so in the subtitle its full stop
    // gives way to the ellipsis.
    pages.push_back(Q("出海在哪里？", "出海 船坞 阿铁",
                      {
                          "港口顶栏的「出海」按钮，或者走到码头旁边的船坞找阿铁。",
                      }));
    pages.push_back(Q("怎么暂停？", "暂停",
                      {
                          "轻点右上角的天色表盘（电脑也可以按空格），再点一下继续。打开图鉴时游戏会自动暂停。",
                      }));
    return pages;
}
// clang-format on

CodexEntry CodexText::Mech(std::string_view title, std::string_view subtitle, std::string_view keywords,
                           std::initializer_list<std::string> lines) {
    CodexEntry entry;
    entry.tab = CodexTabs::Mechanics;
    entry.title = title;
    entry.subtitle = subtitle;
    entry.keywords = keywords;
    // The title's first character serves as the picture, 一 for 一局怎么玩. Utf8::Left counts
    // characters, so one of several bytes is not cut apart; a title should begin with a character
    // that tells the page from its neighbours.
    entry.glyph = Utf8::Left(title, 1);
    entry.color = MechanicsColor;
    entry.body = Join(lines);
    return entry;
}

// Unlike Mech it takes no subtitle, and its pages share one glyph, because so many questions begin
// with the same few words.
CodexEntry CodexText::Q(std::string_view question, std::string_view keywords,
                        std::initializer_list<std::string> answer) {
    CodexEntry entry;
    entry.tab = CodexTabs::Questions;
    entry.title = question;
    // An empty list has no first element to read, so it gets an empty subtitle. The body keeps the
    // markup that Strip drops here.
    entry.subtitle = answer.size() > 0 ? Strip(*answer.begin()) : std::string();
    entry.keywords = keywords;
    entry.glyph = QuestionGlyph;
    entry.color = QuestionColor;
    entry.body = Join(answer);
    return entry;
}

// Copies the text between tags piece by piece; at marks the first byte not yet dealt with. The cut
// comes last, on the plain text, so markup does not use up the character limit.
std::string CodexText::Strip(std::string_view text) {
    std::string plain;
    // Enough for the uncut result: tags only shorten the text, and a kept "<" replaces itself.
    plain.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        // The search stops at a newline too, so a lone "<" cannot swallow the lines below it. In
        // "a < b", a newline and then "<c>d", the first "<" stays and only "<c>" goes.
        const std::size_t close = text.find_first_of(">\n", open + 1);
        // The text before the "<" is kept whether or not a tag follows.
        plain.append(text.substr(at, open - at));
        if (close == std::string_view::npos || text[close] == '\n') {
            // No end on this line: the "<" is text, and the search goes on after it.
            plain += '<';
            at = open + 1;
        } else {
            at = close + 1;
        }
    }
    // Adds what follows the last "<" dealt with, or the whole text if it has none. Nothing is left
    // when the text ends in a tag.
    if (at < text.size()) plain.append(text.substr(at));
    // Counted in characters, not bytes: a Chinese character takes three bytes in UTF-8, so size()
    // would cut such lines at about a third of the limit.
    if (Utf8::Length(plain) <= SubtitleLength) return plain;
    return Utf8::Left(plain, SubtitleLength) + std::string(Ellipsis);
}

// Forwards to CodexFormat, so the markup itself is defined there; the same holds for M below.
std::string CodexText::H(std::string_view text) {
    return CodexFormat::H(text);
}

std::string CodexText::M(std::string_view text) {
    return CodexFormat::M(text);
}
