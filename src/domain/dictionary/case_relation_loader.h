#pragma once

#include "domain/dictionary/case_relation_models.h"
#include "domain/morphology/morphology_service.h"
#include "framework/newest_wins.h"

#include <QObject>
#include <qqmlintegration.h>

#include <memory>

// The case relations of one Ruzezon verb for a compact card: loads when the
// word or the part of speech changes; without a part of speech the
// morphology server names it first. A newer load wins over one still under
// way. Nothing is loaded for a word that is no verb.
//
//   CaseRelationLoader { word: "думать"; partOfSpeech: "" }
class CaseRelationLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY inputChanged)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech WRITE setPartOfSpeech NOTIFY inputChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QList<CaseRelation> relations READ relations NOTIFY stateChanged)

public:
    explicit CaseRelationLoader(QObject *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &word);
    QString partOfSpeech() const { return m_partOfSpeech; }
    void setPartOfSpeech(const QString &partOfSpeech);
    bool loading() const { return m_loading; }
    QList<CaseRelation> relations() const { return m_relations; }

    void setMorphologyService(std::unique_ptr<MorphologyService> service);

Q_SIGNALS:
    void inputChanged();
    void stateChanged();

private:
    void scheduleLoad();
    void load();

    QString m_word;
    QString m_partOfSpeech;
    bool m_loading = false;
    bool m_scheduled = false;
    QList<CaseRelation> m_relations;
    NewestWins m_generation;
    std::shared_ptr<MorphologyService> m_morphology;
};
