// The AI assistant's booklet as text (see U_PlaquetteTexteIA.h).
#include "booklet/qt/U_PlaquetteTexteIA.h"

#include <poppler-qt6.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace fs = std::filesystem;

std::string TextePagesPDF(const std::string& Fichier) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QString::fromStdString(Fichier));
  // An unreadable or password-locked PDF yields the same empty string as one without text, which
  // ConvertirPlaquetteEnTexte turns into false.
  if (!document || document->isLocked()) return std::string();
  std::string texte;
  // The null QRectF asks poppler for the whole page; a page that fails to load is skipped.
  for (int i = 0; i < document->numPages(); ++i)
    if (std::unique_ptr<Poppler::Page> page = document->page(i)) texte += page->text(QRectF()).toStdString();
  return texte;
}

bool ConvertirPlaquetteEnTexte(const std::string& FichierPDF, const std::string& Entete) {
  const std::string texte = TextePagesPDF(FichierPDF);
  if (texte.empty()) return false;
  fs::path cible(FichierPDF);
  // "x.pdf" gives "x.txt", written first as "x.txt.tmp"; a path already ending in ".txt" is
  // unchanged, so cible then names the PDF itself.
  cible.replace_extension(".txt");
  const fs::path provisoire = cible.string() + ".tmp";
  std::error_code ec;
  {
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    f << Entete << texte;
    // Closing flushes the buffer, so the test below also catches a late write error such as a full
    // disk.
    f.close();
    if (!f) {
      // The error_code overload does not throw on a filesystem error, so EGestion is what the
      // caller gets.
      fs::remove(provisoire, ec);
      throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", cible.string().c_str()));
    }
  }
  if (fs::path(FichierPDF) != cible) fs::remove(FichierPDF, ec);
  fs::rename(provisoire, cible);
  return true;
}

}  // namespace kel
