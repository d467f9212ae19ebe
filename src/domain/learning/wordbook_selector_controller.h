#pragma once

#include "domain/learning/learning_mode.h"
#include "domain/learning/learning_launch.h"
#include "domain/learning/study_plan_api.h"
#include "domain/learning/study_plan_records.h"
#include "framework/controller.h"
#include "framework/list_model.h"
#include "framework/property.h"

#include <QVariantMap>

#include <optional>

class HttpUtils;

// One chip of the learning modes.
struct LearningModeChoice
{
    Q_GADGET
    QML_VALUE_TYPE(learningModeChoice)
    Q_PROPERTY(int mode MEMBER mode CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    int mode = 0; // a LearningMode as its index
    QString label;
    bool operator==(const LearningModeChoice &) const = default;
};

// What the word-book selector returns: the book and how to study it.
struct StudyPlanChoice
{
    QString bookId;
    QString bookName;
    LearningMode learningMode = LearningMode::traditional;
    DataSourceType dataSource = DataSourceType::newWords;

    // The map {"bookId", "bookName", "learningMode", "dataSource"}; the last
    // two carry the enumerators' names ("progressive", "review"). A map: it
    // is the sheet's result, which callers in QML read as that object.
    QVariantMap toMap() const;
    // The choice as a mode's launch: its book, review for the review source.
    LearningLaunch launch() const;
    // Nothing when the sheet was closed without a choice.
    static std::optional<StudyPlanChoice> fromResult(const QVariant &result);
};

// The word-book selector sheet: the learner's books (loaded once per
// controller), the learning mode and the data source.
class WordbookSelectorController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, isLoading, setIsLoading, false)
    // LearningMode and DataSourceType as their index.
    QY_READONLY_PROPERTY(int, selectedMode, setSelectedModeIndex, int(LearningMode::traditional))
    QY_READONLY_PROPERTY(int, selectedDataSource, setSelectedDataSourceIndex, int(DataSourceType::newWords))
    Q_PROPERTY(ListModelBase *books READ bookModel CONSTANT)
    // In the chips' order.
    Q_PROPERTY(QList<LearningModeChoice> modes READ modes CONSTANT)

public:
    // `http` defaults to the shared client.
    explicit WordbookSelectorController(HttpUtils *http = nullptr, QObject *parent = nullptr);

    ListModelBase *bookModel() { return &m_books; }
    const QList<WordbookBrief> &books() const { return m_books.items(); }
    static QList<LearningModeChoice> modes();
    LearningMode learningMode() const { return LearningMode(selectedMode()); }
    DataSourceType dataSource() const { return DataSourceType(selectedDataSource()); }

    Q_INVOKABLE void selectLearningMode(int mode);
    Q_INVOKABLE void selectDataSource(int source);
    // The result for the book in `row`: the map of StudyPlanChoice; invalid
    // for a row that is not there.
    Q_INVOKABLE QVariant choiceFor(int row) const;

    QCoro::Task<> loadBooks();

protected:
    void onInit() override;

private:
    StudyPlanApi m_api;
    GadgetListModel<WordbookBrief> m_books;
};
