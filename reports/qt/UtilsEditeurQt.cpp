/*
 * Loads and caches pictures, draws them on a canvas or a painter, and gives access to office
 * documents through one replaceable provider. Until a provider is installed, a default one refuses
 * each request with an exception. Word and Excel images are obtained through that provider, while
 * a separate store keeps document images by file name for later lookup. The provider and the
 * document store each have their own mutex; the picture cache takes none.
 */
#include "reports/qt/UtilsEditeurQt.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "reports/U_UtilsEditeur.h"

namespace kel {

// ---- Image cache ----

const QImage& TListeImages::LImages(const std::string& Chemin) {
  // The path text itself is the key, so two spellings of one file make two entries, and a file
  // changed on disk is not read again before ToutSupprimer.
  if (const auto it = FImages.find(Chemin); it != FImages.end()) return it->second;
  std::string ext = std::filesystem::path(Chemin).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The extension alone picks the decoder, and whatever is neither JPEG nor PNG is read as BMP.
  const char* format = (ext == ".jpg" || ext == ".jpeg") ? "JPEG" : ext == ".png" ? "PNG" : "BMP";
  // A file that cannot be read is said to the caller, and not cached: it is tried again the next time.
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(Chemin, erreur))
    throw EFOpenError(Format("Impossible d'ouvrir le fichier \"%s\" !", Chemin));
  QImage image;
  if (!image.load(QString::fromStdString(Chemin), format))
    throw EInvalidGraphic(Format("Le fichier \"%s\" n'est pas une image lisible !", Chemin));
  FIndex.push_back(Chemin);
  // The reference points into the cache and does not outlive ToutSupprimer.
  return FImages.emplace(Chemin, std::move(image)).first->second;
}

void TListeImages::ToutSupprimer() {
  FImages.clear();
  FIndex.clear();
}

TListeImages& ListeImagesGlobale() {
  static TListeImages liste;
  return liste;
}

// ---- Printing pictures ----

void ImprimerBitmapTransparent(ICanevas& Canevas, const QImage& Image, const TRectVRE& R) {
  const QImage::Format f = Image.format();
  if (f != QImage::Format_Indexed8 && f != QImage::Format_RGB888 && f != QImage::Format_RGB32)
    throw EInvalidGraphic("Seuls les bitmaps 8bits et 24bits sont gérés !");
  if (Image.width() <= 0 || Image.height() <= 0) return;
  const double SX = static_cast<double>(R.Right - R.Left) / Image.width();
  const double SY = static_cast<double>(R.Bottom - R.Top) / Image.height();
  // Each row is cut into runs of one colour, each drawn as a single filled rectangle; white runs
  // are skipped, which makes them transparent. With a 100-pixel image in a rectangle 200 wide, SX
  // is 2: a run of 5 from x = 10 goes from R.Left + 20 to R.Left + 30.
  for (int y = 0; y < Image.height(); ++y) {
    int x = 0;
    while (x < Image.width()) {
      // The mask drops the alpha byte, so that only the colour is compared with white.
      const QRgb couleur = Image.pixel(x, y) & 0xFFFFFF;
      int n = 1;
      while (x + n < Image.width() && (Image.pixel(x + n, y) & 0xFFFFFF) == couleur) ++n;
      if (couleur != 0xFFFFFF) {
        const int32_t gauche = static_cast<int32_t>(std::nearbyint(R.Left + x * SX));
        const int32_t haut = static_cast<int32_t>(std::nearbyint(R.Top + y * SY));
        const int32_t droite = static_cast<int32_t>(KELFormater::Arrondi(gauche + n * SX));
        const int32_t bas = static_cast<int32_t>(std::nearbyint(haut + SY));
        Canevas.DefinirBrosse(RGB(qRed(couleur), qGreen(couleur), qBlue(couleur)), bsSolid);
        Canevas.RemplirRectangle({gauche, haut, droite, bas});
      }
      x += n;
    }
  }
}

void ImprimerBitmap(QPainter& Painter, const QImage& Image, const TRectVRE& R, bool Transparent) {
  Painter.save();
  // A bitwise AND with the destination leaves it unchanged under white pixels and turns it black
  // under black ones.
  if (Transparent) Painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  // One-bit images are scaled without smoothing, which would bring greys into them.
  Painter.setRenderHint(QPainter::SmoothPixmapTransform, Image.format() != QImage::Format_Mono);
  Painter.drawImage(QRectF(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top), Image);
  Painter.restore();
}

// ---- Office documents ----

namespace {

class TBureautiqueLocale : public IBureautique {
public:
  // Being noreturn, it lets the overrides below end without returning a value.
  [[noreturn]] static void Refuser(const std::string& Fichier) {
    throw EKELException("Bureautique", "Aucune suite bureautique n'est disponible pour ouvrir \"" + Fichier + "\" !");
  }
  std::array<double, 4> MargesPoints(const std::string& Fichier) override { Refuser(Fichier); }
  QImage ImageDocument(const std::string& Fichier) override { Refuser(Fichier); }
  QImage ImageFeuille(const std::string& Fichier, bool) override { Refuser(Fichier); }
};

std::mutex& VerrouBureautique() {
  static std::mutex m;
  return m;
}
std::shared_ptr<IBureautique>& BureautiqueInstallee() {
  static std::shared_ptr<IBureautique> b = std::make_shared<TBureautiqueLocale>();
  return b;
}

}  // namespace

TDossierTravail::TDossierTravail(const std::string& Prefixe) {
  std::string modele = (std::filesystem::path(KELChemin::GetCheminTempUtilisateur()) / (Prefixe + "XXXXXX")).string();
  // mkdtemp replaces the six X in place with a unique suffix and creates the folder. On failure
  // FChemin stays empty, which callers must test and which makes the destructor do nothing.
  if (::mkdtemp(modele.data())) FChemin = modele;
}

TDossierTravail::~TDossierTravail() {
  if (FChemin.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(FChemin, ec);
}

IBureautique& Bureautique() {
  std::lock_guard<std::mutex> v(VerrouBureautique());
  return *BureautiqueInstallee();
}

void DefinirBureautique(std::shared_ptr<IBureautique> Valeur) {
  std::lock_guard<std::mutex> v(VerrouBureautique());
  // A null value puts the refusing provider back, so Bureautique() has an object to dereference.
  BureautiqueInstallee() = Valeur ? std::move(Valeur) : std::make_shared<TBureautiqueLocale>();
}

TMargesWord MargesDocumentWord(const std::string& Fichier, int32_t Resolution) {
  const std::array<double, 4> m = Bureautique().MargesPoints(Fichier);
  return {PointsEnPixels(Resolution, static_cast<float>(m[0])), PointsEnPixels(Resolution, static_cast<float>(m[1])),
          PointsEnPixels(Resolution, static_cast<float>(m[2])), PointsEnPixels(Resolution, static_cast<float>(m[3]))};
}

QImage BitmapDocumentOle(const std::string& Fichier) { return Bureautique().ImageDocument(Fichier); }

QImage BitmapDocumentWord(const std::string& Fichier) {
  const TMargesWord m = MargesDocumentWord(Fichier, ResolutionEcran());
  const QImage contenu = Bureautique().ImageDocument(Fichier);
  QImage page(contenu.size(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter p(&page);
  // The page has the size of the content, which is scaled down into the space inside the margins:
  // 800 x 1000 with margins of 50 is drawn as 700 x 900 at (50, 50).
  p.drawImage(QRect(m.Gauche, m.Haut, page.width() - m.Droite - m.Gauche, page.height() - m.Bas - m.Haut), contenu);
  // The painter must let go of the image before it is returned.
  p.end();
  return page;
}

QImage ImageFeuilleExcel(const std::string& Fichier, bool PlageUtilisee) {
  return Bureautique().ImageFeuille(Fichier, PlageUtilisee);
}

namespace {
std::mutex& VerrouDocuments() {
  static std::mutex m;
  return m;
}
std::map<std::string, QImage>& ImagesDocuments() {
  static std::map<std::string, QImage> images;
  return images;
}
}  // namespace

// An unknown file gives a null QImage and starts no loading. The image is returned by value, so it
// stays valid if the entry is replaced once the lock is released.
QImage ImageDocumentChargee(const std::string& Fichier) {
  std::lock_guard<std::mutex> v(VerrouDocuments());
  const auto it = ImagesDocuments().find(Fichier);
  return it == ImagesDocuments().end() ? QImage() : it->second;
}

void RetenirImageDocument(const std::string& Fichier, const QImage& Image) {
  std::lock_guard<std::mutex> v(VerrouDocuments());
  // A second image for the same file replaces the first.
  ImagesDocuments()[Fichier] = Image;
}

}  // namespace kel
