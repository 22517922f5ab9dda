#pragma once

#include "quizcheck/quizcheck.h"

#include <QAbstractListModel>
#include <QTimer>

class QuizDocument;
class StreetGraph;

// What the checker finds in the quiz being edited, a row for each finding with the place it
// leads to: the quiz is checked in memory, as saving would write it, a moment after each change.
// A quiz without findings has one row that says so.
class FindingsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { PartRole = Qt::UserRole, TaskRole, IndexRole };

    FindingsModel(const QuizDocument &document, const StreetGraph &graph, QObject *parent = nullptr);

    QuizPlace place(const QModelIndex &index) const;
    void check();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void checked();

private:
    struct Finding
    {
        QString text;
        QuizPlace place;
    };
    QList<Finding> lackingCharacters() const;
    static QString placeName(const QuizPlace &place);

    const QuizDocument &m_doc;
    const StreetGraph &m_graph;
    QList<Finding> m_findings;
    QTimer m_delay;
};
