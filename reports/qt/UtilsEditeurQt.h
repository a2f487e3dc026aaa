// The picture routines of the layout editor: the cache of the image files layouts show, the two ways of
// printing a picture, and the renderings of office documents (Word margins, OLE and Word pictures,
// worksheet pictures) through the office interface. Linux has no OLE automation: the interface's local
// implementation refuses every call with a clear error; a program with an office suite installs its own.
#pragma once

#include <QImage>
#include <QPainter>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/log/U_KELException.h"
#include "reports/ICanevas.h"
#include "reports/U_MacroDocument.h"

namespace kel {

// Images by their exact path (case counts), loaded once: ".jpg"/".jpeg" as JPEG, ".png" as PNG, anything
// else as a Windows bitmap.
class TListeImages {
public:
  // The image of the path; a file missing (EFOpenError) or not an image (EInvalidGraphic) is not cached.
  const QImage& LImages(const std::string& Chemin);
  void ToutSupprimer();
  const std::vector<std::string>& Index() const { return FIndex; }

private:
  std::vector<std::string> FIndex;
  std::map<std::string, QImage> FImages;
};
TListeImages& ListeImagesGlobale();

KEL_CLASSE_EXCEPTION(EInvalidGraphic, Exception);

// The picture into R as filled rectangles, one per run of equal pixels of a row, white pixels left
// unpainted. 8-bit and 24-bit pictures only (EInvalidGraphic otherwise).
void ImprimerBitmapTransparent(ICanevas& Canevas, const QImage& Image, const TRectVRE& R);
// The picture stretched into R; a transparent one is combined with what is under it ("and").
void ImprimerBitmap(QPainter& Painter, const QImage& Image, const TRectVRE& R, bool Transparent);

struct TMargesWord {
  int32_t Gauche = 0;
  int32_t Droite = 0;
  int32_t Haut = 0;
  int32_t Bas = 0;
};

// The office suite as the layouts use it: the page margins of a word-processor document (points), and
// pictures of an OLE document, a word-processor document and a worksheet.
class IBureautique {
public:
  virtual ~IBureautique() = default;
  // Left, right, top and bottom margins in points.
  virtual std::array<double, 4> MargesPoints(const std::string& Fichier) = 0;
  virtual QImage ImageDocument(const std::string& Fichier) = 0;
  virtual QImage ImageFeuille(const std::string& Fichier, bool PlageUtilisee) = 0;
  // The spreadsheet or word-processor document as the PDF Cible, every formula of a workbook recalculated
  // first when asked; false when it cannot be converted.
  virtual bool ConvertirEnPdf(const std::string& Source, const std::string& Cible, bool Recalculer) {
    (void)Source;
    (void)Cible;
    (void)Recalculer;
    return false;
  }
  // The workbook Source written as Cible in the format Cible's extension names (".xlsx", ".ods", ".fods"), put
  // in place when whole; false when it cannot be converted.
  virtual bool ConvertirClasseur(const std::string& Source, const std::string& Cible) {
    (void)Source;
    (void)Cible;
    return false;
  }
  // The workbook Source opened by the suite: the document's macros run in order, each by name with its
  // arguments, then every formula recalculated; saved when Enregistrer; then written as the PDF Cible the way
  // the suite prints it. A macro the document lacks, or that fails, raises an error naming it (the workbook
  // is closed first, saved when asked); false when the workbook cannot be opened or written.
  virtual bool TraiterClasseur(const std::string& Source, const std::vector<TAppelMacro>& Macros, bool Enregistrer,
                               const std::string& Cible) {
    (void)Source;
    (void)Macros;
    (void)Enregistrer;
    (void)Cible;
    return false;
  }
  // The document Fichier opened in the suite's window for the user to work on: with Attendre, returns once
  // the user has closed it; without, as soon as it is started. False when the suite cannot open it.
  virtual bool EditerDocument(const std::string& Fichier, bool Attendre) {
    (void)Fichier;
    (void)Attendre;
    return false;
  }
};
// A folder of its own in the user's temporary folder for one piece of work (Prefixe followed by six
// characters), removed with its contents when the object goes; an empty path when it cannot be made.
class TDossierTravail {
public:
  explicit TDossierTravail(const std::string& Prefixe);
  ~TDossierTravail();
  TDossierTravail(const TDossierTravail&) = delete;
  TDossierTravail& operator=(const TDossierTravail&) = delete;
  const std::string& Chemin() const { return FChemin; }

private:
  std::string FChemin;
};

// The installed office interface (the local one refuses every call).
IBureautique& Bureautique();
void DefinirBureautique(std::shared_ptr<IBureautique> Valeur);

TMargesWord MargesDocumentWord(const std::string& Fichier, int32_t Resolution);
QImage BitmapDocumentOle(const std::string& Fichier);
// The document's picture placed inside its margins (read at the screen resolution).
QImage BitmapDocumentWord(const std::string& Fichier);
QImage ImageFeuilleExcel(const std::string& Fichier, bool PlageUtilisee);

// The pictures of the office documents the layouts' OLE components loaded, by file name.
QImage ImageDocumentChargee(const std::string& Fichier);
void RetenirImageDocument(const std::string& Fichier, const QImage& Image);

}  // namespace kel
