#pragma once

#include <QAbstractListModel>

class QuizDocument;

// The quiz's tasks, a row each: its number, the start of its text and how many points its
// route has; the whole text on hover and for a screen reader.
class TaskListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TaskListModel(const QuizDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString text(int task, qsizetype length) const;

    const QuizDocument &m_doc;
};
