// Draws the pictures of the installed block and device types into the source
// tree: the library icon of every block type (blocks/<type>/icon.png), the
// icons of the device types (below data/devices), the switch positions of the
// multiplexers and the level pictures of the port pins; and a contact sheet of
// all of them for a person to look at. Run by the target block_pictures when a
// picture changes; the PNGs are kept in the tree.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace {

// The size the block registry shows a block icon at; device icons match it.
constexpr int iconSize = 25;
constexpr int switchWidth = 40;
constexpr int switchHeight = 32;

const QColor ink(0x22, 0x2e, 0x3c);
const QColor white(0xff, 0xff, 0xff);

// One colour per family of block types: the frame's fill and its outline.
struct Family {
    QColor fill;
    QColor edge;
};
const Family arithmetic{QColor(0xdc, 0xea, 0xf8), QColor(0x3b, 0x6f, 0xa8)};
const Family comparison{QColor(0xea, 0xe1, 0xf5), QColor(0x6e, 0x4b, 0x9c)};
const Family logic{QColor(0xf6, 0xe0, 0xea), QColor(0x9c, 0x3c, 0x67)};
const Family function{QColor(0xdd, 0xf1, 0xee), QColor(0x2a, 0x85, 0x78)};
const Family control{QColor(0xfb, 0xe9, 0xd5), QColor(0xb5, 0x65, 0x15)};
const Family signal{QColor(0xe2, 0xf3, 0xdc), QColor(0x3d, 0x8a, 0x2e)};
const Family board{QColor(0xe3, 0xe6, 0xea), QColor(0x44, 0x50, 0x5e)};
const Family display{QColor(0xfd, 0xf3, 0xd0), QColor(0xa8, 0x7d, 0x0c)};
const Family variable{QColor(0xee, 0xee, 0xee), QColor(0x70, 0x70, 0x70)};
const Family link{QColor(0xfa, 0xdf, 0xdc), QColor(0xb0, 0x3a, 0x2e)};

using Draw = std::function<void(QPainter&)>;

struct Picture {
    QString file; // below the source tree
    QSize size;
    Draw draw;
};

QPen pen(const QColor& color, double width = 1.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The rounded tile every block and device icon sits on.
void tile(QPainter& p, const Family& family) {
    p.setPen(pen(family.edge, 1.0));
    p.setBrush(family.fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, iconSize - 1, iconSize - 1), 4, 4);
}

// A short text centred on the tile, as large as fits.
void glyph(QPainter& p, const QString& text, const Family& family, double top = 0, double height = iconSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int pixels = 16;
    const QRectF area(1.5, top, iconSize - 3, height);
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QRectF bounds = QFontMetricsF(font).tightBoundingRect(text);
        if (bounds.width() <= area.width() - 1 && bounds.height() <= area.height() - 5)
            break;
    }
    p.setFont(font);
    p.setPen(family.edge.darker(150));
    p.drawText(area, Qt::AlignCenter, text);
}

Draw symbol(const QString& text, const Family& family) {
    return [=](QPainter& p) {
        tile(p, family);
        glyph(p, text, family);
    };
}

// A curve through points given on a 0..1 square, drawn in the tile's middle.
void curve(QPainter& p, const std::vector<QPointF>& points, const QColor& color, double inset = 4.5) {
    QPolygonF line;
    const double span = iconSize - 2 * inset;
    for (const QPointF& point : points)
        line << QPointF(inset + point.x() * span, inset + (1 - point.y()) * span);
    p.setPen(pen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

std::vector<QPointF> sampled(const std::function<double(double)>& f, int steps = 40) {
    std::vector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double x = double(i) / steps;
        points.emplace_back(x, f(x));
    }
    return points;
}

void axes(QPainter& p, const Family& family) {
    p.setPen(pen(family.edge.lighter(140), 0.8));
    p.drawLine(QPointF(4, 12.5), QPointF(21, 12.5));
    p.drawLine(QPointF(4.5, 4), QPointF(4.5, 21));
}

Draw plot(const std::vector<QPointF>& points, const Family& family) {
    return [=](QPainter& p) {
        tile(p, family);
        axes(p, family);
        curve(p, points, family.edge.darker(130));
    };
}

// A function block's short name above its small graph.
Draw namedPlot(const QString& name, const std::vector<QPointF>& points, const Family& family) {
    return [=](QPainter& p) {
        tile(p, family);
        glyph(p, name, family, 1, 12);
        QPolygonF line;
        for (const QPointF& point : points)
            line << QPointF(4 + point.x() * 17, 22 - point.y() * 8);
        p.setPen(pen(family.edge, 1.3));
        p.drawPolyline(line);
    };
}

// A flip-flop: a small box with its inputs' letters and, when edge driven,
// the clock wedge.
Draw flipFlop(const QString& letters, bool edge) {
    return [=](QPainter& p) {
        tile(p, logic);
        p.setPen(pen(logic.edge, 1.2));
        p.setBrush(white);
        p.drawRect(QRectF(6.5, 3.5, 12, 18));
        glyph(p, letters, logic, 3, 12);
        if (edge) {
            p.setPen(pen(logic.edge, 1.0));
            p.drawPolyline(QPolygonF({{6.5, 15}, {9.5, 17.5}, {6.5, 20}}));
        }
        p.setPen(pen(logic.edge, 1.2));
        p.drawLine(QPointF(2.5, 8), QPointF(6.5, 8));
        p.drawLine(QPointF(18.5, 8), QPointF(22.5, 8));
    };
}

// A board pin: a pad with a lead, and an arrow into (reads) or out of
// (writes) the block; `label` names what the pin carries.
Draw pin(const QString& label, bool reads, const Family& family = board) {
    return [=](QPainter& p) {
        tile(p, family);
        p.setPen(pen(family.edge, 1.2));
        p.setBrush(QColor(0xd9, 0xa4, 0x41));
        p.drawRect(QRectF(3.5, 14.5, 6, 6));
        p.drawLine(QPointF(9.5, 17.5), QPointF(21, 17.5));
        const double tip = reads ? 9.5 : 21.5;
        const double direction = reads ? 1 : -1;
        p.setBrush(family.edge);
        p.drawPolygon(QPolygonF({{tip, 17.5}, {tip + 3.5 * direction, 15}, {tip + 3.5 * direction, 20}}));
        glyph(p, label, family, 1, 12);
    };
}

// The OLED display and its drawing blocks: a screen with what they draw.
Draw screen(const Draw& content) {
    return [=](QPainter& p) {
        tile(p, display);
        p.setPen(pen(display.edge, 1.0));
        p.setBrush(QColor(0x1d, 0x26, 0x33));
        p.drawRoundedRect(QRectF(3.5, 5.5, 18, 14), 1.5, 1.5);
        p.setPen(pen(QColor(0x8f, 0xd8, 0xff), 1.2));
        p.setBrush(Qt::NoBrush);
        content(p);
    };
}

// A global variable's box with an arrow out (reader) or in (writer) and the
// type's short name.
Draw globalVariable(bool reader, const QString& type) {
    return [=](QPainter& p) {
        tile(p, variable);
        p.setPen(pen(variable.edge, 1.0));
        p.setBrush(white);
        p.drawRect(QRectF(3.5, 3.5, 13, 11));
        glyph(p, QStringLiteral("x"), variable, 2, 13);
        p.setPen(pen(variable.edge.darker(120), 1.4));
        const double y = 19.5;
        p.drawLine(QPointF(4, y), QPointF(20, y));
        const double tip = reader ? 21 : 4;
        const double back = reader ? -3.5 : 3.5;
        p.drawPolyline(QPolygonF({{tip + back, y - 3}, {tip, y}, {tip + back, y + 3}}));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        p.setPen(variable.edge.darker(150));
        p.drawText(QRectF(15, 3, 9, 10), Qt::AlignCenter, type);
    };
}

// A switch of four contacts on one side and one on the other; `selected`
// is the contact the lever touches, -1 for none. `merge` puts the four on the
// left (multiplexer), otherwise on the right (demultiplexer).
Draw switchPosition(int selected, bool merge) {
    return [=](QPainter& p) {
        p.save();
        if (!merge) {
            p.translate(switchWidth, 0);
            p.scale(-1, 1);
        }
        const double contactX = 9;
        const double pivotX = 31;
        const double pivotY = switchHeight / 2.0;
        const QColor live(0x2a, 0x85, 0x78);
        for (int i = 0; i < 4; ++i) {
            const double y = 5 + i * 7.3;
            p.setPen(pen(i == selected ? live : ink, 1.4));
            p.drawLine(QPointF(1, y), QPointF(contactX, y));
            p.setBrush(white);
            p.drawEllipse(QPointF(contactX, y), 1.8, 1.8);
        }
        p.setPen(pen(selected >= 0 ? live : ink, 1.4));
        p.drawLine(QPointF(pivotX, pivotY), QPointF(switchWidth - 1, pivotY));
        p.setBrush(selected >= 0 ? live : ink);
        p.drawEllipse(QPointF(pivotX, pivotY), 2, 2);
        if (selected >= 0) {
            p.setPen(pen(live, 2.0));
            p.drawLine(QPointF(pivotX, pivotY), QPointF(contactX + 2, 5 + selected * 7.3));
        } else {
            // An open lever and a cross: no output is selected.
            p.setPen(pen(ink, 2.0));
            p.drawLine(QPointF(pivotX, pivotY), QPointF(contactX + 8, pivotY + 9));
            p.setPen(pen(QColor(0xc0, 0x39, 0x2b), 1.6));
            p.drawLine(QPointF(14, 3), QPointF(20, 9));
            p.drawLine(QPointF(20, 3), QPointF(14, 9));
        }
        p.restore();
    };
}

// The level pictures of a port pin: set 1 a lamp, set 2 a switch, set 3 an LED
// bar; `on` for the high level.
Draw levelPicture(int set, bool on) {
    return [=](QPainter& p) {
        const QColor lit(0xf5, 0xc2, 0x1b);
        const QColor dark(0x7a, 0x80, 0x88);
        if (set == 1) {
            p.setPen(pen(ink, 1.0));
            if (on) {
                p.setPen(pen(lit.darker(110), 1.0));
                for (int i = 0; i < 8; ++i) {
                    const double a = M_PI / 4 * i;
                    p.drawLine(QPointF(12.5 + 8 * std::cos(a), 10.5 + 8 * std::sin(a)),
                               QPointF(12.5 + 11 * std::cos(a), 10.5 + 11 * std::sin(a)));
                }
            }
            p.setPen(pen(ink, 1.0));
            p.setBrush(on ? lit : QColor(0xdd, 0xe1, 0xe6));
            p.drawEllipse(QPointF(12.5, 10.5), 6.5, 6.5);
            p.setBrush(dark);
            p.drawRect(QRectF(9.5, 17.5, 6, 5));
        } else if (set == 2) {
            p.setPen(pen(ink, 1.6));
            p.drawLine(QPointF(1.5, 16.5), QPointF(7, 16.5));
            p.drawLine(QPointF(18, 16.5), QPointF(23.5, 16.5));
            p.setBrush(white);
            p.drawEllipse(QPointF(7.5, 16.5), 1.6, 1.6);
            p.drawEllipse(QPointF(17.5, 16.5), 1.6, 1.6);
            p.setPen(pen(on ? QColor(0x2e, 0x9e, 0x55) : ink, 2.0));
            p.drawLine(QPointF(8.5, 15.5), on ? QPointF(17, 15) : QPointF(16, 6.5));
        } else {
            p.setPen(pen(ink, 1.0));
            p.setBrush(on ? QColor(0x3c, 0xc8, 0x5a) : QColor(0x1f, 0x4a, 0x2a));
            p.drawRoundedRect(QRectF(4.5, 7.5, 16, 10), 3, 3);
            if (on) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 140));
                p.drawEllipse(QPointF(9, 10.5), 2.5, 1.5);
            }
        }
    };
}

double wave(double x) {
    return 0.5 + 0.45 * std::sin(2 * M_PI * x);
}

std::vector<QPointF> pwm() {
    return {{0, 0.1},   {0, 0.9},   {0.3, 0.9}, {0.3, 0.1}, {0.5, 0.1},
            {0.5, 0.9}, {0.8, 0.9}, {0.8, 0.1}, {1, 0.1}};
}

std::vector<QPointF> twoLevels() {
    return {{0, 0.15}, {0.5, 0.15}, {0.5, 0.85}, {1, 0.85}};
}

// A block type's directory below blocks/ and its icon.
struct BlockIcon {
    const char* unit;
    Draw draw;
};

std::vector<BlockIcon> blockIcons() {
    const auto ramp = std::vector<QPointF>{{0, 0.1}, {0.25, 0.1}, {0.75, 0.9}, {1, 0.9}};
    const auto saw =
        std::vector<QPointF>{{0, 0.1}, {0.45, 0.9}, {0.45, 0.1}, {0.9, 0.9}, {0.9, 0.1}, {1, 0.28}};
    const auto step = std::vector<QPointF>{{0, 0.15}, {0.4, 0.15}, {0.4, 0.85}, {1, 0.85}};
    const auto clipTop = sampled([](double x) { return std::min(wave(x), 0.7); });
    const auto clipBottom = sampled([](double x) { return std::max(wave(x), 0.3); });
    const auto drawSwitch = [](bool merge) {
        return [merge](QPainter& p) {
            tile(p, signal);
            p.save();
            p.translate(2.5, 3.5);
            p.scale(0.5, 0.55);
            switchPosition(1, merge)(p);
            p.restore();
        };
    };
    return {
        {"AbsoluteValue", symbol(QStringLiteral("|x|"), function)},
        {"AccelerometerAxis", pin(QStringLiteral("g"), true)},
        {"Addition", symbol(QStringLiteral("+"), arithmetic)},
        {"AnalogInput", pin(QStringLiteral("AI"), true)},
        {"ArcCosine", namedPlot(QStringLiteral("acos"),
                                sampled([](double x) { return std::acos(2 * x - 1) / M_PI; }), function)},
        {"ArcSine", namedPlot(QStringLiteral("asin"),
                              sampled([](double x) { return 0.5 + std::asin(2 * x - 1) / M_PI; }), function)},
        {"ArcTangent",
         namedPlot(QStringLiteral("atan"),
                   sampled([](double x) { return 0.5 + std::atan(8 * x - 4) / M_PI; }), function)},
        {"ArcTangent2",
         namedPlot(QStringLiteral("atan2"),
                   sampled([](double x) { return 0.5 + std::atan(8 * x - 4) / M_PI; }), function)},
        {"Assert", symbol(QStringLiteral("!"), link)},
        {"Average", symbol(QStringLiteral("avg"), arithmetic)},
        {"BitwiseAnd", symbol(QStringLiteral("&"), logic)},
        {"BitwiseExclusiveOr", symbol(QStringLiteral("^"), logic)},
        {"BitwiseNot", symbol(QStringLiteral("~"), logic)},
        {"BitwiseOr", symbol(QStringLiteral("|"), logic)},
        {"BitwiseShiftLeft", symbol(QStringLiteral("<<"), logic)},
        {"BitwiseShiftRight", symbol(QStringLiteral(">>"), logic)},
        {"BitwiseTest", symbol(QStringLiteral("bit?"), logic)},
        {"CircleDrawer", screen([](QPainter& p) { p.drawEllipse(QPointF(12.5, 12.5), 4.5, 4.5); })},
        {"CircleSegmentDrawer", screen([](QPainter& p) { p.drawArc(QRectF(8, 8, 9, 9), 0, 270 * 16); })},
        {"Conjunction", symbol(QStringLiteral("AND"), logic)},
        {"Constant", symbol(QStringLiteral("1.0"), variable)},
        {"Cosine", namedPlot(QStringLiteral("cos"),
                             sampled([](double x) { return 0.5 + 0.5 * std::cos(2 * M_PI * x); }), function)},
        {"CubicRationalFunction", symbol(QStringLiteral("P/Q"), function)},
        {"DeadZoneController", plot({{0, 0.1}, {0.35, 0.5}, {0.65, 0.5}, {1, 0.9}}, control)},
        {"DeltaT", symbol(QStringLiteral("Δt"), signal)},
        {"Demultiplexer", drawSwitch(false)},
        {"Differentiation", symbol(QStringLiteral("d/dt"), control)},
        {"DiscretePIDController", symbol(QStringLiteral("PID"), control)},
        {"DiscretePIDControllerWithAntiWindUp",
         [](QPainter& p) {
             tile(p, control);
             glyph(p, QStringLiteral("PID"), control, 1, 14);
             curve(p, {{0, 0.1}, {0.5, 0.25}, {0.75, 0.25}, {1, 0.25}}, control.edge, 5);
         }},
        {"DiscreteProportionalController", symbol(QStringLiteral("P"), control)},
        {"DiscreteProportionalDifferentialController", symbol(QStringLiteral("PD"), control)},
        {"DiscreteProportionalIntegralController", symbol(QStringLiteral("PI"), control)},
        {"Disjunction", symbol(QStringLiteral("OR"), logic)},
        {"Division", symbol(QStringLiteral("÷"), arithmetic)},
        {"EdgeDetector",
         plot({{0, 0.15}, {0.45, 0.15}, {0.45, 0.85}, {0.55, 0.85}, {0.55, 0.15}, {1, 0.15}}, logic)},
        {"Equality", symbol(QStringLiteral("="), comparison)},
        {"ExclusiveOr", symbol(QStringLiteral("XOR"), logic)},
        {"FloatSplitter", symbol(QStringLiteral("f▸b"), arithmetic)},
        {"GlobalVariableReader", globalVariable(true, QString())},
        {"GlobalVariableReaderFloat", globalVariable(true, QStringLiteral("f"))},
        {"GlobalVariableReaderFloatVector", globalVariable(true, QStringLiteral("[f]"))},
        {"GlobalVariableReaderPose", globalVariable(true, QStringLiteral("P"))},
        {"GlobalVariableReaderString", globalVariable(true, QStringLiteral("s"))},
        {"GlobalVariableWriter", globalVariable(false, QString())},
        {"GlobalVariableWriterFloat", globalVariable(false, QStringLiteral("f"))},
        {"GlobalVariableWriterFloatVector", globalVariable(false, QStringLiteral("[f]"))},
        {"GlobalVariableWriterPose", globalVariable(false, QStringLiteral("P"))},
        {"GlobalVariableWriterString", globalVariable(false, QStringLiteral("s"))},
        {"Greater", symbol(QStringLiteral(">"), comparison)},
        {"GreaterEqual", symbol(QStringLiteral("≥"), comparison)},
        {"HoldElement", plot({{0, 0.2}, {0.3, 0.2}, {0.3, 0.7}, {0.7, 0.7}, {0.7, 0.45}, {1, 0.45}}, signal)},
        {"Inequality", symbol(QStringLiteral("≠"), comparison)},
        {"InputCapture", pin(QStringLiteral("cap"), true)},
        {"InputInterface", pin(QStringLiteral("in"), true, link)},
        {"IntervalDisplay", symbol(QStringLiteral("|↔|"), display)},
        {"LeadingEdgeDrivenD", flipFlop(QStringLiteral("D"), true)},
        {"LeadingEdgeDrivenJK", flipFlop(QStringLiteral("JK"), true)},
        {"LeadingEdgeDrivenRS", flipFlop(QStringLiteral("RS"), true)},
        {"LeadingEdgeDrivenT", flipFlop(QStringLiteral("T"), true)},
        {"Less", symbol(QStringLiteral("<"), comparison)},
        {"LessEqual", symbol(QStringLiteral("≤"), comparison)},
        {"LineDrawer", screen([](QPainter& p) { p.drawLine(QPointF(7, 16), QPointF(18, 9)); })},
        {"LowerSignalLimiter", plot(clipBottom, signal)},
        {"LumbrelVeskProtocol", symbol(QStringLiteral("LV>"), link)},
        {"Maximum", symbol(QStringLiteral("max"), arithmetic)},
        {"Minimum", symbol(QStringLiteral("min"), arithmetic)},
        {"Modulo", symbol(QStringLiteral("mod"), arithmetic)},
        {"Multiplexer", drawSwitch(true)},
        {"Multiplication", symbol(QStringLiteral("×"), arithmetic)},
        {"Negation", symbol(QStringLiteral("NOT"), logic)},
        {"OLEDDisplay", screen([](QPainter& p) {
             p.drawLine(QPointF(6.5, 9.5), QPointF(15, 9.5));
             p.drawLine(QPointF(6.5, 12.5), QPointF(18, 12.5));
             p.drawLine(QPointF(6.5, 15.5), QPointF(12, 15.5));
         })},
        {"Oscilloscope", screen([](QPainter& p) {
             QPolygonF line;
             for (int i = 0; i <= 20; ++i)
                 line << QPointF(5 + i * 0.75, 12.5 - 4 * std::sin(i * M_PI / 5));
             p.drawPolyline(line);
         })},
        {"OutputInterface", pin(QStringLiteral("out"), false, link)},
        {"PWMGenerator", pin(QStringLiteral("PWM"), false)},
        {"PixelDrawer",
         screen([](QPainter& p) { p.fillRect(QRectF(11, 11, 3, 3), QColor(0x8f, 0xd8, 0xff)); })},
        {"PortPinReader", pin(QStringLiteral("DI"), true)},
        {"PortPinWriter", pin(QStringLiteral("DO"), false)},
        {"PortReader", pin(QStringLiteral("P▸"), true)},
        {"PortWriter", pin(QStringLiteral("P◂"), false)},
        {"RSFlipFlop", flipFlop(QStringLiteral("RS"), false)},
        {"RampSignal", plot(ramp, signal)},
        {"RectDrawer", screen([](QPainter& p) { p.drawRect(QRectF(8, 9, 9, 7)); })},
        {"RectangularIntegration", symbol(QStringLiteral("∫▭"), control)},
        {"SawToothSignal", plot(saw, signal)},
        {"ServiceInterface", symbol(QStringLiteral("svc"), link)},
        {"SignalSwitch",
         [](QPainter& p) {
             tile(p, signal);
             levelPicture(2, false)(p);
         }},
        {"SimpleLinearTransformation", symbol(QStringLiteral("ax+b"), arithmetic)},
        {"Sine", namedPlot(QStringLiteral("sin"), sampled(wave), function)},
        {"Smoothen", plot(sampled([](double x) { return 0.5 + 0.4 * std::tanh(6 * x - 3); }), signal)},
        {"SoftwarePWMSignal", plot(pwm(), signal)},
        {"StepFunction", plot(step, signal)},
        {"Subtraction", symbol(QStringLiteral("−"), arithmetic)},
        {"Summation", symbol(QStringLiteral("Σ"), arithmetic)},
        {"Tangent",
         namedPlot(QStringLiteral("tan"),
                   sampled([](double x) { return 0.5 + 0.12 * std::tan(2.6 * (x - 0.5)); }), function)},
        {"TemperatureSensor",
         [](QPainter& p) {
             tile(p, board);
             p.setPen(pen(board.edge, 1.2));
             p.setBrush(white);
             p.drawRoundedRect(QRectF(10.5, 3.5, 4, 14), 2, 2);
             p.setBrush(QColor(0xd0, 0x44, 0x3e));
             p.drawEllipse(QPointF(12.5, 19), 3.5, 3.5);
             p.fillRect(QRectF(11.5, 9, 2, 9), QColor(0xd0, 0x44, 0x3e));
         }},
        {"TextWriter", screen([](QPainter& p) {
             QFont font(QStringLiteral("DejaVu Sans"));
             font.setPixelSize(9);
             font.setBold(true);
             p.setFont(font);
             p.drawText(QRectF(3.5, 5.5, 18, 14), Qt::AlignCenter, QStringLiteral("Ab"));
         })},
        {"ThreeLevelController",
         plot({{0, 0.1}, {0.35, 0.1}, {0.35, 0.5}, {0.65, 0.5}, {0.65, 0.9}, {1, 0.9}}, control)},
        {"Timer",
         [](QPainter& p) {
             tile(p, signal);
             p.setPen(pen(signal.edge, 1.3));
             p.setBrush(white);
             p.drawEllipse(QPointF(12.5, 13), 8, 8);
             p.drawLine(QPointF(12.5, 13), QPointF(12.5, 7.5));
             p.drawLine(QPointF(12.5, 13), QPointF(16.5, 15));
             p.drawLine(QPointF(10.5, 3), QPointF(14.5, 3));
         }},
        {"ToleranceAlert", symbol(QStringLiteral("±!"), comparison)},
        {"TrapezeIntegration", symbol(QStringLiteral("∫⏢"), control)},
        {"TwoLevelController", plot(twoLevels(), control)},
        {"TwoWaySignalSwitch",
         [](QPainter& p) {
             tile(p, signal);
             levelPicture(2, true)(p);
             p.setPen(pen(ink, 1.6));
             p.drawLine(QPointF(17.5, 7), QPointF(23.5, 7));
             p.setBrush(white);
             p.drawEllipse(QPointF(17.5, 7), 1.6, 1.6);
         }},
        {"TypeCast", symbol(QStringLiteral("T→"), variable)},
        {"UpperSignalLimiter", plot(clipTop, signal)},
        {"ValueDisplay", symbol(QStringLiteral("123"), display)},
    };
}

// A device type's description (below data/devices) and its icon file.
struct DeviceIcon {
    const char* file;
    Draw draw;
};

// The board: a green circuit board with a chip.
void circuitBoard(QPainter& p, const QColor& chip) {
    p.setPen(pen(QColor(0x1e, 0x5c, 0x35), 1.0));
    p.setBrush(QColor(0x3d, 0x9a, 0x5c));
    p.drawRoundedRect(QRectF(1.5, 3.5, 22, 18), 2, 2);
    p.setBrush(chip);
    p.drawRect(QRectF(8.5, 8.5, 8, 8));
    p.setPen(pen(QColor(0xe6, 0xc2, 0x6e), 1.0));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(10 + 2.5 * i, 6), QPointF(10 + 2.5 * i, 8.5));
        p.drawLine(QPointF(10 + 2.5 * i, 16.5), QPointF(10 + 2.5 * i, 19));
    }
}

// A module of the carrier: a small board with the module's kind.
Draw module(const QString& kind) {
    return [=](QPainter& p) {
        p.setPen(pen(QColor(0x1e, 0x3f, 0x5c), 1.0));
        p.setBrush(QColor(0x4f, 0x86, 0xb8));
        p.drawRoundedRect(QRectF(1.5, 2.5, 22, 20), 2, 2);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(kind.size() > 2 ? 7 : 9);
        p.setFont(font);
        p.setPen(white);
        p.drawText(QRectF(1.5, 2.5, 22, 20), Qt::AlignCenter, kind);
    };
}

std::vector<DeviceIcon> deviceIcons() {
    return {
        {"board/TrenvikVesk.png", [](QPainter& p) { circuitBoard(p, QColor(0x22, 0x22, 0x22)); }},
        {"board/TrenvikVeskLumbrelVesk.png",
         [](QPainter& p) {
             circuitBoard(p, QColor(0x22, 0x22, 0x22));
             p.setPen(pen(link.edge, 1.0));
             p.setBrush(link.fill);
             p.drawRoundedRect(QRectF(13.5, 13.5, 10, 10), 2, 2);
             glyph(p, QStringLiteral("LV"), link, 14, 10);
         }},
        {"board/TrenvikQuennel.png",
         [](QPainter& p) {
             module(QString())(p);
             p.setPen(pen(white, 1.0));
             for (int i = 0; i < 2; ++i)
                 p.drawRect(QRectF(4.5, 5.5 + 8.5 * i, 16, 6));
         }},
        {"board/quennel/AnalogIO.png", module(QStringLiteral("AIO"))},
        {"board/quennel/AnalogIO10V.png", module(QStringLiteral("10V"))},
        {"board/quennel/DigitalIO.png", module(QStringLiteral("DIO"))},
        {"board/quennel/DigitalIO24V.png", module(QStringLiteral("24V"))},
        {"board/quennel/InductiveLoadDriver.png",
         [](QPainter& p) {
             module(QString())(p);
             p.setPen(pen(white, 1.2));
             p.setBrush(Qt::NoBrush);
             for (int i = 0; i < 4; ++i)
                 p.drawArc(QRectF(4 + 4 * i, 9, 5, 7), 0, 180 * 16);
         }},
        {"Generic.png", symbol(QStringLiteral("x"), variable)},
        {"ModbusCommunication.png", symbol(QStringLiteral("MB"), link)},
        {"MyFuncBlocks.png", symbol(QStringLiteral("ƒ"), function)},
    };
}

std::vector<Picture> pictures() {
    std::vector<Picture> all;
    const QSize icon(iconSize, iconSize);
    for (const BlockIcon& block : blockIcons())
        all.push_back(
            {QStringLiteral("blocks/%1/icon.png").arg(QLatin1String(block.unit)), icon, block.draw});
    for (const DeviceIcon& device : deviceIcons())
        all.push_back({QStringLiteral("data/devices/") + QLatin1String(device.file), icon, device.draw});
    const QSize switchSize(switchWidth, switchHeight);
    for (int i = 0; i < 4; ++i) {
        all.push_back({QStringLiteral("blocks/Multiplexer/multiplexer%1.png").arg(i), switchSize,
                       switchPosition(i, true)});
        all.push_back({QStringLiteral("blocks/Demultiplexer/demultiplexer%1.png").arg(i), switchSize,
                       switchPosition(i, false)});
    }
    all.push_back({QStringLiteral("blocks/Demultiplexer/demultiplexer_none.png"), switchSize,
                   switchPosition(-1, false)});
    for (const char* unit : {"PortPinReader", "PortPinWriter"})
        for (int set = 1; set <= 3; ++set)
            for (const bool on : {true, false})
                all.push_back({QStringLiteral("blocks/%1/icon%2%3.png")
                                   .arg(QLatin1String(unit))
                                   .arg(set)
                                   .arg(on ? QLatin1Char('y') : QLatin1Char('n')),
                               icon, levelPicture(set, on)});
    return all;
}

QImage paint(const Picture& picture) {
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    picture.draw(painter);
    return image;
}

// Every picture twice enlarged and at its size, with its file name.
QImage contactSheet(const std::vector<Picture>& all) {
    const int columns = 8;
    const int cellWidth = 150;
    const int cellHeight = 100;
    const int rows = int(all.size() + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QPoint cell(int(i % columns) * cellWidth, int(i / columns) * cellHeight);
        const QImage image = paint(all[i]);
        painter.drawImage(QRect(cell + QPoint(4, 4), image.size() * 2), image);
        painter.drawImage(cell + QPoint(96, 8), image);
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell + QPoint(2, 84), QSize(cellWidth - 4, 14)), Qt::AlignLeft,
                         all[i].file.section(QLatin1Char('/'), -2));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <source tree> <contact sheet png>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::vector<Picture> all = pictures();
    for (const Picture& picture : all) {
        const QString file = folder.filePath(picture.file);
        if (!QFileInfo(file).dir().exists()) {
            std::cerr << "no folder for " << file.toStdString() << '\n';
            return 1;
        }
        if (!paint(picture).save(file)) {
            std::cerr << "cannot write " << file.toStdString() << '\n';
            return 1;
        }
    }
    return contactSheet(all).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
