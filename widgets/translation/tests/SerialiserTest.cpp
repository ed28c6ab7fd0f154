#include "zeb/qt/translation/Serialiser.h"

#include "zeb/qt/translation/Container.h"
#include "zeb/qt/translation/Loader.h"
#include "zeb_qt_testing/Application.h"

#include <QDomDocument>
#include <QDomElement>
#include <gtest/gtest.h>

using zeb::qt::translation::Container;

namespace {

// The written block as "key: lang=text, ..." per item, read back with the DOM.
QStringList outline(const QDomElement& block) {
    QStringList result;
    for (QDomElement item = block.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        QStringList translations;
        for (QDomElement t = item.firstChildElement(); !t.isNull(); t = t.nextSiblingElement()) {
            EXPECT_EQ(t.tagName(), "translation");
            EXPECT_EQ(t.childNodes().size(), 1);
            translations << t.attribute(QStringLiteral("lang")) + "=" + t.text();
        }
        EXPECT_EQ(item.tagName(), "item");
        result << item.attribute(QStringLiteral("key")) + ": " + translations.join(", ");
    }
    return result;
}

} // namespace

TEST(TranslationSerialiser, WritesEveryItemWithTheFourLanguages) {
    auto container = Container::create();
    container->add(QStringLiteral("b"), QStringLiteral("de"), QStringLiteral("b-de"));
    container->add(QStringLiteral("B"), QStringLiteral("it"), QStringLiteral("B-it"));
    container->add(QStringLiteral("a"), QStringLiteral("en"), QStringLiteral("a-en"));
    container->add(QStringLiteral("A"));

    QDomDocument document;
    const QDomElement block = zeb::qt::translation::Serialiser().save(container, document);
    EXPECT_EQ(block.tagName(), "translations");
    EXPECT_TRUE(block.parentNode().isNull());
    EXPECT_EQ(outline(block), (QStringList{
                                  "A: de=, en=A, es=, fr=",
                                  "a: de=, en=a-en, es=, fr=",
                                  "B: de=, en=B, es=, fr=, it=B-it",
                                  "b: de=b-de, en=b, es=, fr=",
                              }));
}

TEST(TranslationSerialiser, WhatItWritesReadsBack) {
    auto container = Container::create();
    container->add(QStringLiteral("Loading [] from []"), QStringLiteral("de"),
                   QStringLiteral("Lade [] <von> []"));
    container->add(QStringLiteral("Stop"), QStringLiteral("fr"), QStringLiteral("Arrêt & fin"));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    root.appendChild(zeb::qt::translation::Serialiser().save(container, document));
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));
    QDomElement block = reread.documentElement().firstChildElement();

    zeb::qt::translation::Loader loader;
    loader.setStopOnError(true);
    ASSERT_TRUE(loader.load(block));
    const auto back = loader.container();
    EXPECT_EQ(back->keys(), container->keys());
    EXPECT_EQ(back->tr(QStringLiteral("Loading [] from []"), QStringLiteral("de"), false),
              "Lade [] <von> []");
    EXPECT_EQ(back->tr(QStringLiteral("Stop"), QStringLiteral("fr"), false), "Arrêt & fin");
    // English shows the key; languages without a text stay empty.
    EXPECT_EQ(back->item(QStringLiteral("Stop")).languages(), (QStringList{"en", "fr"}));
}
