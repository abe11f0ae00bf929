#include "platform/AgentControl.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTabBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QBitmap>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 150;
constexpr int kFrameMs = 40;
// Without an anchor the character and its balloon float on the desktop without taking
// the focus.
constexpr Qt::WindowFlags kFloating = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
// The shortest time a balloon stays up: long enough to read it.
constexpr int kReadableMs = 3500;
// How often a shown character looks whether a window now lies under it.
constexpr int kAgentWatchMs = 300;
// The grid of places tried when the character's own place is covered.
constexpr int kAgentPlaceStep = 8;

bool isAgentControlKind(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTabBar*>(w)
        || (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

bool hasShownChild(const QWidget* w)
{
    for (const QObject* o : w->children())
        if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isHidden() && !c->isWindow())
            return true;
    return false;
}

// The controls of the windows inside `anchor` (in its coordinates), each cut to the part
// its parents show: the boxes, lists, buttons and labels a user reads or uses, and each
// window's title bar. Empty frames and the work area's background are free.
void collectAgentControls(const QWidget* w, const QWidget* anchor, const QRect& clip, const QList<const QWidget*>& skip,
                          QRegion& out)
{
    // Topmost first: what a window covers of the windows below it is not theirs to show.
    QRegion windowsAbove;
    const QObjectList& children = w->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto* c = qobject_cast<const QWidget*>(*it);
        if (!c || c->isHidden() || c->isWindow() || skip.contains(c))
            continue;
        const QRect r = QRect(c->mapTo(anchor, QPoint(0, 0)), c->size()) & clip;
        if (r.isEmpty())
            continue;
        QRegion mine;
        if (const auto* sub = qobject_cast<const QMdiSubWindow*>(c)) {
            if (sub->isMinimized() || !sub->widget()) {
                mine += r;
            } else {
                const int titleBar = sub->widget()->y();
                mine += QRect(r.left(), c->mapTo(anchor, QPoint(0, 0)).y(), r.width(), titleBar) & r;
                collectAgentControls(c, anchor, r, skip, mine);
            }
            out += mine - windowsAbove;
            windowsAbove += r;
            continue;
        }
        if (isAgentControlKind(c)) {
            mine += r;
        } else if (hasShownChild(c)) {
            collectAgentControls(c, anchor, r, skip, mine);
        } else if (const auto* label = qobject_cast<const QLabel*>(c)) {
            if (!label->text().trimmed().isEmpty() || !label->pixmap().isNull())
                mine += r;
        } else if (c->metaObject() != &QWidget::staticMetaObject && c->metaObject() != &QFrame::staticMetaObject) {
            mine += r;
        }
        out += mine - windowsAbove;
    }
}

int mouseButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

QPainterPath star(QPointF c, double outer, double inner, double turn)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = turn + i * M_PI / 5 - M_PI / 2;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

} // namespace

/// The word balloon beside the character.
class AgentBalloon : public QWidget {
public:
    AgentBalloon() : QWidget(nullptr, kFloating)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Only words: a click on it reaches whatever lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("AgentBalloon"));
        // One point larger than the desktop's text, set once: every balloon the same size.
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() + 1);
        setFont(f);
    }
    void say(const QString& text)
    {
        m_text = text;
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, 220, 400), Qt::TextWordWrap, text);
        resize(r.width() + 28, r.height() + 34);
        reshape();
    }
    /// Points the tail at a spot x pixels from the balloon's left edge, from its top edge
    /// (the character below) or its bottom edge (the character above).
    void aim(int x, bool fromBottom)
    {
        x = qBound(20, x, qMax(20, width() - 8));
        if (x == m_tailX && fromBottom == m_tailBelow)
            return;
        m_tailX = x;
        m_tailBelow = fromBottom;
        reshape();
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = bodyRect();
        const QPainterPath path = shape();
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(QColor(255, 255, 225));
        p.drawPath(path);
        p.setPen(Qt::black);
        p.drawText(body.adjusted(12, 8, -12, -8), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    void reshape()
    {
        if (QWidget* below = parentWidget(); below && isVisible())
            below->update(geometry());
        // Shaped by a mask, so it looks right without a compositing window manager too.
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
        update();
    }
    QRectF bodyRect() const
    {
        return m_tailBelow ? QRectF(1, 1, width() - 2, height() - 14) : QRectF(1, 13, width() - 2, height() - 14);
    }
    QPainterPath shape() const
    {
        QPainterPath path;
        path.addRoundedRect(bodyRect(), 10, 10);
        const int tip = m_tailX < 0 ? width() - 24 : m_tailX;
        QPainterPath tail;
        if (m_tailBelow) {
            tail.moveTo(tip - 16, height() - 14);
            tail.lineTo(tip, height());
            tail.lineTo(tip - 2, height() - 14);
        } else {
            tail.moveTo(tip - 16, 14);
            tail.lineTo(tip, 0);
            tail.lineTo(tip - 2, 14);
        }
        return path.united(tail);
    }

    QString m_text;
    int m_tailX = -1;   // from the right edge as a rule
    bool m_tailBelow = false;
};

AgentCharacter::AgentCharacter(const QString& characterId, QWidget* parent)
    : QWidget(parent, kFloating),
      m_id(characterId), m_step(new QTimer(this)), m_frame(new QTimer(this)), m_balloonWidget(new AgentBalloon),
      m_watch(new QTimer(this))
{
    setObjectName(characterId);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Double-click me"));
    m_step->setSingleShot(true);
    connect(m_step, &QTimer::timeout, this, &AgentCharacter::finishCurrent);
    m_watch->setInterval(kAgentWatchMs);
    connect(m_watch, &QTimer::timeout, this, [this] {
        if (isHidden())
            m_watch->stop();
        else
            keepClear();
    });
    m_frame->setInterval(kFrameMs);
    connect(m_frame, &QTimer::timeout, this, [this] {
        ++m_frameNo;
        if (m_current.kind == Kind::Move && m_playing) {
            const double t = qMin(1.0, m_frameNo * kFrameMs / double(durationOf(m_current)));
            const QPoint from = property("moveFrom").toPoint();
            move(from + (property("moveTarget").toPoint() - from) * t);
            placeBalloon();
        }
        refreshPicture();
    });
    refreshPicture();
}

AgentCharacter::~AgentCharacter() { delete m_balloonWidget.data(); }

void AgentCharacter::setAnchor(QWidget* anchor)
{
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    const bool shown = !isHidden();
    // A child of its anchor, the character and its balloon are part of that window:
    // they never cover the program's dialogs and message boxes nor another program's
    // windows (another instance's included), they go with the window when it moves or
    // is minimised, and they take no focus from the window's controls.
    setParent(anchor, anchor ? Qt::Widget : kFloating);
    m_balloonWidget->setParent(anchor, anchor ? Qt::Widget : kFloating);
    if (anchor)
        anchor->installEventFilter(this);
    followAnchor();
    if (shown)
        showOnTop();
}

void AgentCharacter::showOnTop()
{
    show();
    if (m_anchor)
        m_watch->start();
    if (m_tucked)
        return;
    raise();
    if (m_balloonWidget->isVisible())
        m_balloonWidget->raise();
}

void AgentCharacter::followAnchor()
{
    if (!m_placed || (m_playing && m_current.kind == Kind::Move))
        return;
    keepClear();
}

QRegion AgentCharacter::coveredControls() const
{
    QRegion controls;
    if (m_anchor)
        collectAgentControls(m_anchor, m_anchor, m_anchor->rect(), {this, m_balloonWidget.data()}, controls);
    return controls;
}

QRect AgentCharacter::balloonPlace(QPoint characterAt, const QRegion& controls, bool* clear) const
{
    // Below and to the left of the character as a rule; beside or above it when that
    // would cover a control. Kept inside its window (or on its screen).
    const QSize b = m_balloonWidget->size();
    const QRect me(characterAt, size());
    const QPoint places[] = {
        {me.center().x() - b.width() + 30, me.bottom() - 8},
        {me.center().x() - 30, me.bottom() - 8},
        {me.left() - b.width(), me.center().y()},
        {me.right() + 1, me.center().y()},
        {me.center().x() - b.width() + 30, me.top() - b.height()},
        {me.center().x() - 30, me.top() - b.height()},
    };
    const QScreen* s = screen();
    const QRect area = m_anchor ? m_anchor->rect() : s ? s->availableGeometry() : QRect();
    auto bounded = [&](QPoint at) {
        if (!area.isNull()) {
            at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - b.width())));
            at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - b.height())));
        }
        return QRect(at, b);
    };
    if (clear)
        *clear = true;
    if (!m_anchor || controls.isEmpty())
        return bounded(places[0]);
    for (const QPoint& at : places) {
        const QRect r = bounded(at);
        if (r.intersects(me))
            continue;
        if (!controls.intersects(r))
            return r;
    }
    if (clear)
        *clear = false;
    return bounded(places[0]);
}

bool AgentCharacter::clearAt(QPoint at, const QRegion& controls) const
{
    const QRect me(at, size());
    if (m_anchor && !m_anchor->rect().contains(me))
        return false;
    return !controls.intersects(me);
}

std::optional<QPoint> AgentCharacter::clearSpot(QPoint design, const QRegion& controls) const
{
    auto balloonClear = [&](QPoint at) {
        bool clear = true;
        if (m_balloonSized)
            balloonPlace(at, controls, &clear);
        return clear;
    };
    auto fits = [&](QPoint at, bool withBalloon) { return clearAt(at, controls) && (!withBalloon || balloonClear(at)); };

    if (fits(design, true))
        return design;
    if (m_placed && !m_tucked && pos() != design && fits(pos(), true))
        return pos();   // already aside: it stays put until its own place is clear
    for (const bool withBalloon : {true, false}) {
        // The nearest place of the grid where it covers nothing.
        std::optional<QPoint> spot;
        const QRect room = m_anchor->rect();
        qint64 best = std::numeric_limits<qint64>::max();
        for (int y = room.top(); y + height() <= room.bottom() + 1; y += kAgentPlaceStep)
            for (int x = room.left(); x + width() <= room.right() + 1; x += kAgentPlaceStep) {
                const QPoint d = QPoint(x, y) - design;
                const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
                if (distance < best && fits({x, y}, withBalloon)) {
                    best = distance;
                    spot = QPoint(x, y);
                }
            }
        if (spot)
            return spot;
    }
    return std::nullopt;
}

void AgentCharacter::keepClear()
{
    if (!m_anchor || !m_placed || (m_playing && m_current.kind == Kind::Move))
        return;
    const QRegion controls = coveredControls();
    const std::optional<QPoint> spot = clearSpot(m_at, controls);
    const bool tucked = !spot;
    const QPoint at = spot.value_or(m_at);
    if (at != pos())
        move(at);
    if (tucked != m_tucked) {
        m_tucked = tucked;
        m_log << (tucked ? QStringLiteral("Behind the windows") : QStringLiteral("In front of the windows"));
        if (tucked) {
            // Behind the windows: it hides nothing the user reads, and comes back when a
            // place opens.
            m_balloonWidget->lower();
            lower();
        } else if (!isHidden()) {
            raise();
        }
    }
    showBalloonWhereClear(controls);
}

void AgentCharacter::showBalloonWhereClear(const QRegion& controls)
{
    // The balloon shows only where it covers nothing the user reads or uses: a window
    // with no room for it keeps its boxes, and the character says its words without it.
    bool clear = true;
    m_balloonWidget->setGeometry(balloonPlace(pos(), controls, &clear));
    aimBalloon();
    const bool shown = m_speaking && !isHidden() && !m_tucked && clear;
    m_balloonWidget->setVisible(shown);
    if (shown)
        m_balloonWidget->raise();
}

bool AgentCharacter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_anchor) {
        switch (e->type()) {
        case QEvent::Resize:
            followAnchor();
            placeBalloon();
            break;
        case QEvent::ChildAdded:
            // A window added to the anchor later (a child window of the work area) goes
            // below the character, as it would on the desktop.
            if (!isHidden())
                QTimer::singleShot(0, this, [this] {
                    if (!isHidden())
                        showOnTop();
                });
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

QSize AgentCharacter::balloonSize() const { return m_balloonWidget->size(); }

void AgentCharacter::Show() { enqueue({Kind::Show, {}, {}}, QStringLiteral("Show")); }
void AgentCharacter::Hide()
{
    // Hiding a character that is hidden and idle asks nothing of it.
    if (isHidden() && !isBusy())
        return;
    enqueue({Kind::Hide, {}, {}}, QStringLiteral("Hide"));
}

void AgentCharacter::MoveTo(int x, int y)
{
    enqueue({Kind::Move, {}, QPoint(x, y)}, QStringLiteral("MoveTo %1,%2").arg(x).arg(y));
}

void AgentCharacter::Play(const QString& animation)
{
    enqueue({Kind::Play, animation, {}}, QStringLiteral("Play ") + animation);
}

void AgentCharacter::Speak(const QString& text) { enqueue({Kind::Speak, text, {}}, QStringLiteral("Speak ") + text); }

void AgentCharacter::Stop()
{
    m_log << QStringLiteral("Stop");
    m_queue.clear();
    m_step->stop();
    m_frame->stop();
    m_playing = false;
    m_animation.clear();
    m_speaking = false;
    m_balloonWidget->hide();
    refreshPicture();
}

void AgentCharacter::setBalloonVisible(bool visible)
{
    m_balloon.Visible = visible;
    if (!visible) {
        m_log << QStringLiteral("Balloon hidden");
        m_speaking = false;
        m_balloonWidget->hide();
    }
}

QString AgentCharacter::balloonText() const { return m_balloonWidget->text(); }

void AgentCharacter::enqueue(Request r, const QString& logLine)
{
    m_log << logLine;
    m_queue.push_back(std::move(r));
    if (!m_playing)
        startNext();
}

int AgentCharacter::durationOf(const Request& r) const
{
    switch (r.kind) {
    case Kind::Show:
    case Kind::Hide: return 250;
    case Kind::Move: return 500;
    case Kind::Play: return r.text == QLatin1String("announce") ? 1600 : 1200;
    case Kind::Speak: return qBound(kReadableMs, 1500 + 70 * int(r.text.size()), 8000);
    }
    return 0;
}

void AgentCharacter::startNext()
{
    if (m_queue.empty()) {
        m_playing = false;
        m_animation.clear();
        m_frame->stop();
        refreshPicture();
        return;
    }
    m_current = m_queue.front();
    m_queue.pop_front();
    m_playing = true;
    m_frameNo = 0;
    switch (m_current.kind) {
    case Kind::Show:
        showOnTop();
        break;
    case Kind::Hide:
        break;
    case Kind::Move:
        setProperty("moveFrom", pos());
        // Straight to where it will stand: its place, or the nearest clear one.
        setProperty("moveTarget",
                    m_anchor ? clearSpot(m_current.at, coveredControls()).value_or(m_current.at) : m_current.at);
        break;
    case Kind::Play:
        m_animation = m_current.text;
        refreshPicture();
        break;
    case Kind::Speak:
        if (m_balloon.Style != 0) {
            m_balloonWidget->say(m_current.text);
            m_balloonSized = true;
            m_speaking = true;
            m_balloon.Visible = true;
            placeBalloon();
        }
        break;
    }
    m_frame->start();
    m_step->start(durationOf(m_current));
}

void AgentCharacter::finishCurrent()
{
    if (!m_playing)
        return;
    m_step->stop();
    switch (m_current.kind) {
    case Kind::Show: break;
    case Kind::Hide:
        m_speaking = false;
        m_balloonWidget->hide();
        hide();
        m_watch->stop();
        break;
    case Kind::Move:
        m_at = m_current.at;
        m_placed = true;
        m_playing = false;   // the move is over: its place may now be checked
        move(m_at);
        keepClear();
        placeBalloon();
        break;
    case Kind::Play:
        m_animation.clear();
        refreshPicture();
        break;
    case Kind::Speak:
        // The balloon closes by itself once the text is said.
        m_speaking = false;
        m_balloonWidget->hide();
        m_balloon.Visible = false;
        break;
    }
    startNext();
}

void AgentCharacter::finishAll()
{
    int guard = 0;
    while (m_playing && ++guard < 10000)
        finishCurrent();
}

void AgentCharacter::placeBalloon()
{
    // Only a balloon with words in it looks for a clear place.
    showBalloonWhereClear(m_speaking ? coveredControls() : QRegion());
}

void AgentCharacter::aimBalloon()
{
    // The tail points at the character's head, or at its hem when the balloon is below.
    const QRect b = m_balloonWidget->geometry();
    const QRect me = geometry();
    const bool above = b.bottom() < me.top() + me.height() / 2;
    m_balloonWidget->aim(me.center().x() - b.left(), above);
}

void AgentCharacter::hideEvent(QHideEvent* e)
{
    // Gone, it leaves nothing of its picture behind.
    if (QWidget* below = parentWidget())
        below->update(geometry());
    QWidget::hideEvent(e);
}

void AgentCharacter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void AgentCharacter::refreshPicture()
{
    // A new picture has a new outline: what the old one drew outside it (the raised
    // wand) is the window's below to paint again.
    if (QWidget* below = parentWidget(); below && isVisible())
        below->update(geometry());
    m_picture = renderPicture();
    // Shaped by a mask, so it looks right without a compositing window manager too.
    setMask(m_picture.mask());
    update();
}

QPixmap AgentCharacter::renderPicture() const
{
    QPixmap pm(size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = m_frameNo * kFrameMs / 1000.0;
    double bob = 0, sway = 0, wand = 0;
    if (m_animation == QLatin1String("announce")) {
        bob = -6 * std::abs(std::sin(t * 6));
        wand = 1;
    } else if (m_animation == QLatin1String("idle1_1")) {
        sway = 3 * std::sin(t * 3);
    } else if (!m_animation.isEmpty()) {
        bob = -3 * std::abs(std::sin(t * 5));
    }
    p.translate(sway, bob + 4);

    // Robe.
    QPainterPath robe;
    robe.moveTo(60, 62);
    robe.cubicTo(40, 80, 26, 120, 22, 142);
    robe.lineTo(98, 142);
    robe.cubicTo(94, 120, 80, 80, 60, 62);
    p.setPen(QPen(QColor(40, 30, 90), 1.5));
    p.setBrush(QColor(88, 62, 170));
    p.drawPath(robe);
    for (const QPointF& c : {QPointF(44, 112), QPointF(74, 96), QPointF(66, 128)})
        p.fillPath(star(c, 5, 2.2, 0), QColor(255, 221, 87));

    // Face and beard.
    p.setBrush(QColor(247, 214, 182));
    p.setPen(QPen(QColor(150, 110, 80), 1));
    p.drawEllipse(QPointF(60, 58), 14, 14);
    QPainterPath beard;
    beard.moveTo(47, 60);
    beard.cubicTo(48, 88, 56, 98, 60, 102);
    beard.cubicTo(64, 98, 72, 88, 73, 60);
    beard.cubicTo(66, 68, 54, 68, 47, 60);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    p.drawPath(beard);
    p.setBrush(QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(55, 55), 1.6, 1.6);
    p.drawEllipse(QPointF(65, 55), 1.6, 1.6);

    // Hat.
    QPainterPath hat;
    hat.moveTo(38, 48);
    hat.quadTo(60, 40, 82, 48);
    hat.lineTo(64, 6);
    hat.quadTo(60, 0, 56, 8);
    hat.closeSubpath();
    p.setPen(QPen(QColor(40, 30, 90), 1.5));
    p.setBrush(QColor(70, 48, 150));
    p.drawPath(hat);
    p.fillPath(star(QPointF(60, 30), 6, 2.6, 0.3), QColor(255, 221, 87));

    // Arm and wand: raised while announcing.
    const QPointF hand = wand ? QPointF(92, 52) : QPointF(84, 96);
    p.setPen(QPen(QColor(88, 62, 170), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 76), hand);
    const QPointF tip = wand ? QPointF(108, 22) : QPointF(100, 80);
    p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hand, tip);
    if (wand) {
        const double turn = t * 4;
        p.fillPath(star(tip, 9, 4, turn), QColor(255, 236, 120));
        p.setPen(QPen(QColor(255, 200, 40), 1));
        p.drawPath(star(tip, 9, 4, turn));
    }
    p.end();
    return pm;
}

void AgentCharacter::mousePressEvent(QMouseEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    emit Click(m_id, mouseButton(e->button()), shiftState(e->modifiers()), g.x(), g.y());
}

void AgentCharacter::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    emit DblClick(m_id, mouseButton(e->button()), shiftState(e->modifiers()), g.x(), g.y());
}

AgentControl::AgentControl(QObject* parent) : QObject(parent) {}

AgentControl::~AgentControl()
{
    for (const auto& c : std::as_const(m_characters))
        delete c.data();
}

void AgentControl::setAnchor(QWidget* anchor)
{
    m_anchor = anchor;
    for (const auto& c : std::as_const(m_characters))
        if (c)
            c->setAnchor(anchor);
}

AgentCharacter* AgentControl::Load(const QString& characterId, const QString& characterFile)
{
    Q_UNUSED(characterFile);
    if (AgentCharacter* existing = Characters(characterId))
        return existing;
    auto* c = new AgentCharacter(characterId);
    if (m_anchor)
        c->setAnchor(m_anchor);
    connect(c, &AgentCharacter::Click, this, &AgentControl::Click);
    connect(c, &AgentCharacter::DblClick, this, &AgentControl::DblClick);
    m_characters.insert(characterId, c);
    return c;
}

AgentCharacter* AgentControl::Characters(const QString& characterId) const
{
    return m_characters.value(characterId).data();
}
