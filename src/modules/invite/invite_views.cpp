/*
 * Works out the texts, numbers and positions the invite page draws. The rules keep no state, so a
 * binding can run them again for each new animation value. Particles are drawn once from a random
 * source, and particleAt then derives their place from the unchanged start and the progress.
 * InviteCountUp does hold state, the statistics and a progress, and its shown numbers are
 * multiplied out of both on reading.
 */
#include "invite_views.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
bool hasHanCharacter(const QString &text)
{
    // The test goes by UTF-16 unit, so a character stored as a surrogate pair does not match.
    return std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5; });
}

// The first `count` user-perceived characters of `text`.
QString leadingGraphemes(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        // At the end of the text the finder returns -1, so a text shorter than `count` comes back
        // whole.
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

// x modulo 1, from 0 up to 1.
double fraction(double x)
{
    const double f = x - std::floor(x);
    // For a tiny negative x such as -1e-20, floor gives -1 and the difference rounds to exactly
    // 1.0, which must wrap to 0.
    return f >= 1.0 ? 0.0 : f;
}
} // namespace

QString InviteViewRules::initials(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    if (hasHanCharacter(name))
        return leadingGraphemes(name, 1);
    return leadingGraphemes(name, 2).toUpper();
}

QString InviteViewRules::displayName(const InviteRecord &record)
{
    return record.inviteeNickname.isEmpty() ? record.inviteeEmail : record.inviteeNickname;
}

QString InviteViewRules::rewardTag(const InviteRecord &record)
{
    return record.rewardType + u" +" + QString::number(record.rewardValue);
}

qint64 InviteViewRules::countUp(qint64 value, double progress)
{
    return std::llround(double(value) * progress);
}

double InviteViewRules::twinkleOpacity(double shimmer, int index)
{
    // Each index runs a quarter cycle ahead of the one before: at shimmer 0, stars 0 to 3 get 0,
    // about 0.42, 0.6 and about 0.42, and star 4 repeats star 0.
    return 0.6 * std::sin(std::numbers::pi * fraction(shimmer + 0.25 * index));
}

QPointF InviteViewRules::particleAt(const InviteParticle &particle, double progress)
{
    const double sway = 0.02 * std::sin(10 * particle.y + 2 * std::numbers::pi * progress);
    // With y 0.1, speed 0.5 and progress 0.4 the height is fraction(-0.1) = 0.9, so the dot has
    // left the top and re-entered below.
    return {particle.x + sway, fraction(particle.y - particle.speed * progress)};
}

QList<InviteParticle> InviteViewRules::makeParticles(int count, QRandomGenerator &random)
{
    QList<InviteParticle> particles;
    particles.reserve(count);
    for (int i = 0; i < count; ++i) {
        InviteParticle particle;
        particle.x = random.generateDouble();
        particle.y = random.generateDouble();
        particle.size = 2 + 4 * random.generateDouble();
        particle.speed = 0.2 + 0.5 * random.generateDouble();
        particle.opacity = 0.1 + 0.3 * random.generateDouble();
        particles.append(particle);
    }
    return particles;
}

bool InviteViewRules::landscape(double width, double height)
{
    return width > 700 && width > height;
}

QList<InviteParticle> InviteViews::particles()
{
    return InviteViewRules::makeParticles(20, *QRandomGenerator::global());
}

void InviteCountUp::setStats(const QVariant &stats)
{
    std::optional<InviteStats> incoming;
    // Null, undefined or another type leaves `incoming` empty, which drops the held statistics and
    // makes the counts read 0.
    if (stats.canConvert<InviteStats>() && !stats.isNull())
        incoming = stats.value<InviteStats>();
    if (m_held == incoming)
        return;
    m_held = incoming;
    // The progress falls back before any signal, so a reader never sees the new numbers at the old
    // progress.
    m_progress = 0;
    Q_EMIT statsChanged();
    Q_EMIT shownChanged();
    if (m_held)
        Q_EMIT restarted();
}

void InviteCountUp::setProgress(double progress)
{
    // Clamping comes before the comparison, so an overshoot to 1.2 while already at 1 emits
    // nothing.
    progress = std::clamp(progress, 0.0, 1.0);
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT shownChanged();
}
