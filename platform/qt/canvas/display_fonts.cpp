/*
 * Loads the program's fonts, turns toolkit fonts into Qt fonts and converts between byte strings
 * and Unicode. IsGlyphCodeFont decides which conversion a caption needs: GlyphCodeText for fonts
 * with the symbol map, AnsiText for the others.
 */
#include "platform/qt/canvas/display_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QStringDecoder>
#include <cmath>

namespace velora::platform::qt {

int LoadDisplayFonts(const QString& hostFolder) {
  int loaded = 0;
  const QDir dir(hostFolder);
  for (const QFileInfo& file : dir.entryInfoList({"*.ttf", "*.otf"}, QDir::Files))
    if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0) ++loaded;
  return loaded;
}

QFont ToQFont(const Font& font) {
  QFont q(QString::fromStdString(font.name));
  // Points to whole pixels: 9 becomes 12, and 10 (13.33) becomes 13. The minimum of 1 is there
  // because Qt rejects a pixel size of 0.
  q.setPixelSize(std::max(1, int(std::lround(font.size * 96.0 / 72.0))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setKerning(false);
  return q;
}

bool IsGlyphCodeFont(const QFont& font) {
  // Answers last for the whole process, so load the display fonts before asking about them. Size
  // is not in the key because it does not change the character map.
  static QHash<QString, bool> known;
  const QString key = font.family() + (font.bold() ? "/b" : "") + (font.italic() ? "/i" : "");
  auto found = known.constFind(key);
  if (found != known.cend()) return *found;
  const QRawFont raw = QRawFont::fromFont(font);
  // Stays 0 for an invalid raw font, which therefore counts as an ordinary one.
  int mapped = 0;
  if (raw.isValid())
    for (char32_t c = 0xF020; c <= 0xF0FF; ++c) mapped += raw.supportsCharacter(c) ? 1 : 0;
  // A font borrowed by fallback may map a stray symbol or two; ours map dozens.
  const bool glyphCode = mapped >= 16;
  known.insert(key, glyphCode);
  return glyphCode;
}

QString GlyphCodeText(const std::string& glyphText) {
  QString text;
  text.reserve(int(glyphText.size()));
  // The byte must be unsigned: 0xC1 gives U+F0C1, while a negative char would land below U+F000.
  for (unsigned char b : glyphText) text.append(QChar(char16_t(0xF000 + b)));
  return text;
}

QString AnsiText(const std::string& text) {
  QStringDecoder decoder("windows-1256");
  // Qt may lack this codec; Latin-1 then still gives one character per byte, with ASCII unchanged.
  if (!decoder.isValid()) return QString::fromLatin1(text.data(), qsizetype(text.size()));
  return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

std::string AnsiBytes(const QString& text) {
  QStringEncoder encoder("windows-1256");
  const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
  return bytes.toStdString();
}

}  // namespace velora::platform::qt
