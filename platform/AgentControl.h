#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <optional>

class QTimer;
class AgentBalloon;

/// An animated character that announces things on the desktop with a word balloon.
/// Requests (show, move, play, speak, hide) are queued and played in order by the
/// character itself; the caller only queues them. Our character draws itself.
class AgentCharacter : public QWidget {
    Q_OBJECT
public:
    AgentCharacter(const QString& characterId, QWidget* parent = nullptr);
    ~AgentCharacter() override;

    QString characterId() const { return m_id; }

    // Queued requests.
    void Show();
    void Hide();
    /// Moves the character's top left corner to x, y: from its anchor's top left corner
    /// when it has one, else from the screen's.
    void MoveTo(int x, int y);
    /// Plays an animation: "announce" (a wave of the wand), "idle1_1" (a quiet sway);
    /// any other name plays a short bob.
    void Play(const QString& animation);
    /// Says a text in the word balloon.
    void Speak(const QString& text);
    /// Drops every queued request and ends the one playing.
    void Stop();

    /// The word balloon: Style 1 shows spoken text in it; Visible false hides it now.
    struct BalloonSettings {
        int Style = 1;
        bool Visible = false;
    };
    void setBalloonStyle(int style) { m_balloon.Style = style; }
    void setBalloonVisible(bool visible);
    const BalloonSettings& Balloon() const { return m_balloon; }

    /// The widget the character lives in: MoveTo counts from its top left corner. The
    /// character and its balloon show over the anchor's contents (its child windows
    /// included) and under every other window: the program's dialogs and message boxes
    /// stay whole and keep their focus and clicks.
    void setAnchor(QWidget* anchor);
    QWidget* anchor() const { return m_anchor; }
    /// The balloon's size as last laid out for a text.
    QSize balloonSize() const;

    /// Where the character stands in its anchor. Its place is the last MoveTo, unless
    /// the character or its balloon would cover a control of a window in the anchor (a
    /// box, a list, a button, a label, a window's title bar): it then stands at the
    /// nearest place that covers none, and goes back when its own place is clear again.
    /// With no such place it stands behind the windows until one opens. Where the
    /// character finds room but its balloon none, it speaks without the balloon. Checked
    /// as the windows open, move and close.
    void keepClear();
    /// True while the character stands behind the windows for want of a clear place.
    bool isTuckedAway() const { return m_tucked; }

    /// True while requests are queued or playing.
    bool isBusy() const { return m_playing || !m_queue.empty(); }
    /// Every request queued so far ("Show", "MoveTo 630,1", "Play announce", "Speak ...",
    /// "Balloon hidden", "Hide", "Stop"), for the callers' checks.
    const QStringList& requestLog() const { return m_log; }
    void clearRequestLog() { m_log.clear(); }
    /// Plays every queued request at once (tests).
    void finishAll();
    /// The text of the balloon while a speak request plays.
    QString balloonText() const;

Q_SIGNALS:
    void Click(const QString& characterId, int button, int shift, int x, int y);
    void DblClick(const QString& characterId, int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent*) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Kind { Show, Hide, Move, Play, Speak };
    struct Request {
        Kind kind;
        QString text;
        QPoint at;
    };
    void enqueue(Request r, const QString& logLine);
    void startNext();
    void finishCurrent();
    int durationOf(const Request& r) const;
    void placeBalloon();
    void showBalloonWhereClear(const QRegion& controls);
    void aimBalloon();
    void followAnchor();
    void showOnTop();
    QRegion coveredControls() const;
    QRect balloonPlace(QPoint characterAt, const QRegion& controls, bool* clear = nullptr) const;
    bool clearAt(QPoint at, const QRegion& controls) const;
    std::optional<QPoint> clearSpot(QPoint design, const QRegion& controls) const;
    void refreshPicture();
    QPixmap renderPicture() const;

    QString m_id;
    std::deque<Request> m_queue;
    bool m_playing = false;
    Request m_current{Kind::Show, {}, {}};
    QTimer* m_step;        // ends the request playing
    QTimer* m_frame;       // animation frames
    int m_frameNo = 0;
    QString m_animation;
    BalloonSettings m_balloon;
    QPointer<AgentBalloon> m_balloonWidget;
    QPointer<QWidget> m_anchor;
    bool m_placed = false;      // a MoveTo has set m_at
    QPoint m_at;                // the last MoveTo, relative to the anchor
    bool m_tucked = false;      // behind the anchor's windows: no clear place
    bool m_balloonSized = false;
    bool m_speaking = false;    // a speak request plays with the balloon on
    QTimer* m_watch;            // looks for windows opened, moved or closed over it
    QStringList m_log;
    QPixmap m_picture;
};

/// The agent control of a window: loads characters by id and hands them out.
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr);
    ~AgentControl() override;

    /// The widget the characters' positions count from (see AgentCharacter::setAnchor);
    /// characters loaded before and after take it.
    void setAnchor(QWidget* anchor);

    /// Loads a character under an id (hidden). The character file names the character
    /// on the hospital's workstations; our character is drawn by the control, so the
    /// file is not read. Loading an id again answers the character already loaded.
    AgentCharacter* Load(const QString& characterId, const QString& characterFile);
    /// The character loaded under an id, or nullptr.
    AgentCharacter* Characters(const QString& characterId) const;

Q_SIGNALS:
    void Click(const QString& characterId, int button, int shift, int x, int y);
    void DblClick(const QString& characterId, int button, int shift, int x, int y);

private:
    QHash<QString, QPointer<AgentCharacter>> m_characters;
    QPointer<QWidget> m_anchor;
};
