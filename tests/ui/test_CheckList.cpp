#include "ui/CheckList.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using ui::CheckList;

// Filling a list again (every reset of a request window fills its lists again) gives the
// list the new items exactly as a fresh list would hold them: sorted, unticked, with
// their data, the old ticks and current item gone, and no tick reported as the user's.
TEST(CheckList, FilledAgainHoldsTheNewItemsUntickedWhetherTheyChangedOrNot)
{
    CheckList list;
    list.setItems({QStringLiteral("XRAY"), QStringLiteral("CBC"), QStringLiteral("URINALYSIS")},
                  {QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("u")});
    ASSERT_EQ(list.ListCount(), 3);
    QSignalSpy checks(&list, &CheckList::ItemCheck);

    struct Case {
        const char* what;
        QStringList texts;
        QVariantList data;
        QStringList sorted;
        QVariantList sortedData;
    } cases[] = {
        {"the same texts, new data", {"XRAY", "CBC", "URINALYSIS"}, {"x2", "c2", "u2"}, {"CBC", "URINALYSIS", "XRAY"}, {"c2", "u2", "x2"}},
        {"the same texts, no data", {"URINALYSIS", "XRAY", "CBC"}, {}, {"CBC", "URINALYSIS", "XRAY"}, {QVariant(), QVariant(), QVariant()}},
        {"other texts", {"SODIUM", "CBC"}, {"s", "c"}, {"CBC", "SODIUM"}, {"c", "s"}},
        {"nothing", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < list.ListCount(); ++i)
            list.setSelected(i, true);
        if (list.ListCount() > 0)
            list.setCurrentIndex(list.model()->index(list.ListCount() - 1, 0));
        list.setItems(c.texts, c.data);
        ASSERT_EQ(list.ListCount(), c.sorted.size());
        for (int i = 0; i < list.ListCount(); ++i) {
            EXPECT_EQ(list.List(i), c.sorted[i]);
            EXPECT_EQ(list.ItemData(i), c.sortedData[i]);
            EXPECT_FALSE(list.Selected(i));
            EXPECT_EQ(list.model()->flags(list.model()->index(i, 0)),
                      Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        EXPECT_FALSE(list.currentIndex().isValid());
        EXPECT_TRUE(list.ticked().isEmpty());
    }
    EXPECT_EQ(checks.count(), 0);

    // The user's tick is still reported, and the list still sorts an item added later.
    list.setItems({QStringLiteral("CBC"), QStringLiteral("XRAY")});
    list.model()->setData(list.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole); // as the view's click sets it
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks.at(0).at(0).toInt(), 1);
    list.AddItem(QStringLiteral("FBS"));
    EXPECT_EQ(list.List(1), QStringLiteral("FBS"));
    EXPECT_EQ(list.ticked(), QStringList{QStringLiteral("XRAY")});
}
