#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace initializer {

// Where the program finds "config.xml" and the initial application images.
struct Directories {
    QString configuration;
    QString initialApplications;
};

// What "config.xml" names: the initial application files in order, and the
// names of the external modules by their identifiers.
struct Configuration {
    QStringList initialApplications;
    std::map<std::uint16_t, QString> moduleNames;
};

// An initial application image and the base name of its file.
struct InitialImage {
    QString name;
    QByteArray image;
};

// The working directory for a program in `programDirectory`: beside the
// program in an installation, the initializer's data folder in a build
// tree; `current` when neither applies.
QString workingDirectory(const QString& programDirectory, const QString& current);
// From "initializer.ini" in the working directory, when there is one.
Directories readDirectories(const QString& programDirectory);
// A file that is missing or not well formed names nothing; `error` tells why.
Configuration readConfiguration(const QString& fileName, QString* error = nullptr);
// The images of the named files that exist and are not empty, at most
// `maximum`, in the order named.
std::vector<InitialImage> loadInitialImages(const QStringList& fileNames, const QString& directory,
                                            std::size_t maximum);

} // namespace initializer
