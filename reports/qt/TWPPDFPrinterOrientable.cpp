/*
 * Produces a PDF in two passes: QPdfWriter draws the pages into a working file, then qpdf reopens
 * it, completes it and writes a second file that is renamed over the target. DebutPage starts the
 * document if none is running. While pages are drawn, bookmarks, foreign pages and exact sizes are
 * only collected, by page index from 0; Finaliser applies them once FinirDocument has closed the
 * writer. Password and protection must be settled before the document starts, because the
 * protection check and the PDF version are decided there.
 */
#include "reports/qt/TWPPDFPrinterOrientable.h"

#include <unistd.h>

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTimeZone>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELParametre.h"
#include "foundation/PagesCode.h"
#include "reports/qt/PagesPDF.h"

namespace kel {

namespace {

// A new empty file beside Cible, for what is written before it is put in place.
std::string FichierACote(const std::string& Cible) {
  // mkstemp replaces the X's in place, so modele ends up holding the real name. The file lies in
  // the target's folder so that the later rename stays on one file system. The descriptor is
  // closed at once because the writers reopen the file by name; removing the file is up to the
  // caller.
  std::string modele = Cible + ".XXXXXX";
  const int fd = mkstemp(modele.data());
  if (fd < 0) throw EMoteurImpression(ceEcritureImpossible, Cible);
  close(fd);
  return modele;
}

// The PDF date of now, local time: D:YYYYMMDDHHmmSS+HH'mm'.
std::string DatePDF(const QDateTime& t) {
  // Sign and absolute minutes are kept apart so that the sign is written once: an offset of -12600
  // seconds gives -210 minutes, then "-03'30".
  const int decalage = t.offsetFromUtc() / 60;
  const char signe = decalage < 0 ? '-' : '+';
  const int d = std::abs(decalage);
  return t.toString("'D:'yyyyMMddHHmmss").toStdString() + Format("%c%02d'%02d'", signe, d / 60, d % 60);
}

// The same moment as XMP writes it: YYYY-MM-DDTHH:mm:SS+HH:mm.
std::string DateXMP(const QDateTime& t) {
  const int decalage = t.offsetFromUtc() / 60;
  const char signe = decalage < 0 ? '-' : '+';
  const int d = std::abs(decalage);
  return t.toString("yyyy-MM-ddTHH:mm:ss").toStdString() + Format("%c%02d:%02d", signe, d / 60, d % 60);
}

// Replaces the text of an XMP property, written as an element or as an attribute; adds it as an element of
// the first description when it is missing.
void DefinirProprieteXMP(std::string& xmp, const std::string& nom, const std::string& valeur) {
  // The value goes in as raw XML, so it must hold no markup characters or quotes. With
  // "pdfaid:part" and "3", an element holding 1 or an attribute pdfaid:part="1" ends up holding 3.
  // If the property is missing and no description is closed either, the text stays unchanged.
  const std::string ouvrant = "<" + nom + ">";
  const std::string fermant = "</" + nom + ">";
  if (size_t p = xmp.find(ouvrant); p != std::string::npos) {
    const size_t debut = p + ouvrant.size();
    const size_t fin = xmp.find(fermant, debut);
    if (fin != std::string::npos) {
      xmp.replace(debut, fin - debut, valeur);
      return;
    }
  }
  const std::string attribut = nom + "=\"";
  if (size_t p = xmp.find(attribut); p != std::string::npos) {
    const size_t debut = p + attribut.size();
    const size_t fin = xmp.find('"', debut);
    if (fin != std::string::npos) {
      xmp.replace(debut, fin - debut, valeur);
      return;
    }
  }
  if (size_t p = xmp.find("</rdf:Description>"); p != std::string::npos) xmp.insert(p, ouvrant + valeur + fermant);
}

}  // namespace

TWPPDFPrinterOrientable::TWPPDFPrinterOrientable(std::string NomFichier)
    : Protection(ParametresPDF()), CompresserFlux(!KELParametre::Existe("/COMPRESSPDF-")) {
  FNomFichier = NomFichier.empty() ? KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf" : std::move(NomFichier);
}

TWPPDFPrinterOrientable::~TWPPDFPrinterOrientable() { Abandonner(); }

// Blanks alone count as no password. Protection is read afresh, which drops direct changes to it
// and the overrides of an earlier password. PDF/A is switched off because Finaliser does not
// encrypt in PDF/A-3B mode.
void TWPPDFPrinterOrientable::DefinirMotDePasseUtilisateur(const std::string& MotDePasse) {
  FMotDePasseUtilisateur = Trim(MotDePasse);
  Protection = ParametresPDF();
  if (!FMotDePasseUtilisateur.empty()) {
    Protection.ChiffrementFichier = true;
    Protection.ModePDFA = pdfaAucun;
    Protection.CleBits = 128;
  }
}

// The canvas lets go of the painter before it is destroyed, and the painter goes before the writer
// it draws on. Missing objects are tolerated, so this may run twice or with no document open.
void TWPPDFPrinterOrientable::Abandonner() {
  if (FPainter && FPainter->isActive()) FPainter->end();
  FCanevas.DefinirPainter(nullptr);
  FPainter.reset();
  FWriter.reset();
  if (!FTemporaire.empty()) std::remove(FTemporaire.c_str());
  FTemporaire.clear();
  FEnCours = false;
  FPageOuverte = false;
}

void TWPPDFPrinterOrientable::DebuterDocument() {
  Abandonner();
  // A protection asked for without an owner password would give a file anyone may change: none is written.
  if (Protection.ChiffrementFichier && Protection.ModePDFA != pdfa3B && !Protection.ErreurProtection.empty())
    throw EMoteurImpression(ceAutreErreur, Protection.ErreurProtection);
  FTemporaire = FichierACote(FNomFichier);
  FWriter = std::make_unique<QPdfWriter>(QString::fromStdString(FTemporaire));
  FWriter->setResolution(96);
  FWriter->setCreator(QString::fromUtf8(Producteur));
  // The writer lays down its PDF/A-1b structure and metadata; Finaliser then changes the part
  // number to 3.
  if (Protection.ModePDFA == pdfa3B) FWriter->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  // Created but not begun: begin needs the first page's layout, so it waits for DebutPage.
  FPainter = std::make_unique<QPainter>();
  FSignets.clear();
  FPagesSources.clear();
  FTaillesPages.clear();
  FPages = 0;
  FLargeurPage = FHauteurPage = 0;
  FEnCours = true;
  FPageOuverte = false;
}

// Source is not opened here, so that file must stay in place until FinirDocument. With no page
// started, nothing is kept and false is returned.
bool TWPPDFPrinterOrientable::AjouterPagePDF(const std::string& Source, int Page, const TRectVRE& R) {
  if (!FEnCours || FPages == 0) return false;
  FPagesSources.push_back({FPages - 1, Source, Page, R});
  return true;
}

void TWPPDFPrinterOrientable::DebutPage() {
  if (!FEnCours) DebuterDocument();
  const int32_t M = Marge();
  // With 23 pixels of margin on each side, portrait gives 794 by 1124 pixels, or 595.5 by 843
  // points; landscape swaps the two.
  FLargeurPage = (FOrientation == poLandscape ? 1078 : 748) + 2 * M;
  FHauteurPage = (FOrientation == poLandscape ? 748 : 1078) + 2 * M;
  // Pixels at 96 per inch, in points: the sheet is given its own width and height, never a rotation.
  const QSizeF points(FLargeurPage * 72.0 / 96.0, FHauteurPage * 72.0 / 96.0);
  // ExactMatch keeps Qt from taking a standard sheet of nearly the same size instead.
  const QPageLayout mise(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                         QMarginsF(0, 0, 0, 0));
  // A page takes the layout in force when it is opened, so the layout is set before begin for the
  // first page and before newPage for the later ones.
  if (FPages == 0) {
    FWriter->setPageLayout(mise);
    if (!FPainter->begin(FWriter.get())) {
      Abandonner();
      throw EMoteurImpression(ceEcritureImpossible, FNomFichier);
    }
    FCanevas.DefinirPainter(FPainter.get());
  } else {
    FWriter->setPageLayout(mise);
    FWriter->newPage();
  }
  FTaillesPages.push_back(points);
  ++FPages;
  FPageOuverte = true;
}

QPainter& TWPPDFPrinterOrientable::Painter() {
  if (!FPainter || !FPainter->isActive()) throw EMoteurImpression(ceAutreErreur, "Canvas non défini pour cette destination !");
  return *FPainter;
}

void TWPPDFPrinterOrientable::CreerSignet(const std::string& Nom) {
  if (FPages > 0) FSignets.push_back({FPages - 1, Nom});
}

void TWPPDFPrinterOrientable::Interrompre() { Abandonner(); }

void TWPPDFPrinterOrientable::FinirDocument() {
  if (!FEnCours) return;
  // end completes the PDF and destroying the writer closes it; both must happen before qpdf reads
  // the file.
  FPainter->end();
  FCanevas.DefinirPainter(nullptr);
  FPainter.reset();
  FWriter.reset();
  FEnCours = false;
  FPageOuverte = false;
  // The working file now belongs to this method and the state is already reset, so a failure below
  // leaves the printer ready for another document.
  const std::string source = FTemporaire;
  FTemporaire.clear();
  std::string cible;
  try {
    // FNomFichier is read again here: a name changed during printing decides where the result
    // goes, and the rename still stays within one folder.
    cible = FichierACote(FNomFichier);
    Finaliser(source, cible);
    std::remove(source.c_str());
    // The working file was made private; the PDF gets the rights of an ordinary file.
    std::filesystem::permissions(cible, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    if (std::rename(cible.c_str(), FNomFichier.c_str()) != 0) throw EMoteurImpression(ceEcritureImpossible, FNomFichier);
  } catch (const std::exception& e) {
    std::remove(source.c_str());
    if (!cible.empty()) std::remove(cible.c_str());
    // Engine errors keep their own code; those of qpdf or the file system become
    // ceGenerationImpossible.
    if (dynamic_cast<const EMoteurImpression*>(&e)) throw;
    throw EMoteurImpression(ceGenerationImpossible, FNomFichier);
  }
}

void TWPPDFPrinterOrientable::Finaliser(const std::string& Source, const std::string& Cible) {
  QPDF pdf;
  pdf.processFile(Source.c_str());
  QPDFObjectHandle racine = pdf.getRoot();
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();

  // The writer keeps whole points in its page boxes: the box gets the exact size back, keeping the top edge
  // its drawing is measured from.
  for (size_t i = 0; i < pages.size() && i < FTaillesPages.size(); ++i) {
    // For a top edge at 596 and a height of 595.5, the lower edge becomes 0.5 and the drawing does
    // not move. The CropBox is removed so that it cannot cut the exact box; viewers then fall back
    // on the MediaBox.
    QPDFObjectHandle::Rectangle boite = pages[i].getObjectHandle().getKey("/MediaBox").getArrayAsRectangle();
    const QSizeF& t = FTaillesPages[i];
    QPDFObjectHandle::Rectangle exacte(boite.llx, boite.ury - t.height(), boite.llx + t.width(), boite.ury);
    pages[i].getObjectHandle().replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(exacte));
    pages[i].getObjectHandle().removeKey("/CropBox");
  }

  // Pages of other PDF files under the drawing of their pages, as form objects: their text stays text. The
  // places are pixels at 96 per inch.
  std::vector<TPagePosee> poses;
  // Pixels become points by 72 / 96: Left 100 and Right 300 give x 75 and width 150.
  for (const TPageSource& f : FPagesSources)
    poses.push_back({static_cast<size_t>(f.Page), f.Source, f.PageSource,
                     QRectF(f.Rect.Left * 0.75, f.Rect.Top * 0.75, (f.Rect.Right - f.Rect.Left) * 0.75,
                            (f.Rect.Bottom - f.Rect.Top) * 0.75),
                     false, true});
  // Held until the end of the method: qpdf may read the streams of copied objects from their
  // source document only when the result is written.
  const std::vector<std::unique_ptr<QPDF>> sources = PoserPagesPDF(pdf, poses);

  if (!FSignets.empty()) {
    QPDFObjectHandle destinations = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle plan = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    plan.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    QPDFObjectHandle precedent;
    // Entries form a doubly linked list under plan. They are indirect objects because /Parent,
    // /Prev and /Next refer to each other in circles. A name used twice keeps its last place, and
    // both entries lead there.
    for (const TSignet& s : FSignets) {
      const size_t i = static_cast<size_t>(s.Page);
      if (i >= pages.size()) continue;
      // (1, 1) of the page in pixels, measured from its top: 0.75 point from the left and from the top.
      QPDFObjectHandle dest = QPDFObjectHandle::newArray();
      dest.appendItem(pages[i].getObjectHandle());
      dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
      const QPDFObjectHandle::Rectangle boite = pages[i].getObjectHandle().getKey("/MediaBox").getArrayAsRectangle();
      dest.appendItem(QPDFObjectHandle::newReal(boite.llx + 0.75, 2));
      dest.appendItem(QPDFObjectHandle::newReal(boite.ury - 0.75, 2));
      // A null zoom keeps the reader's current zoom when the bookmark is followed.
      dest.appendItem(QPDFObjectHandle::newNull());
      const std::string nom = pagescode::VersANSI(s.Nom);
      destinations.replaceKey("/" + nom, dest);
      QPDFObjectHandle entree = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      entree.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(s.Nom));
      entree.replaceKey("/Parent", plan);
      entree.replaceKey("/Dest", QPDFObjectHandle::newName("/" + nom));
      if (precedent.isInitialized()) {
        precedent.replaceKey("/Next", entree);
        entree.replaceKey("/Prev", precedent);
      } else {
        plan.replaceKey("/First", entree);
      }
      plan.replaceKey("/Last", entree);
      precedent = entree;
    }
    plan.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(FSignets.size())));
    racine.replaceKey("/Outlines", plan);
    racine.replaceKey("/Dests", pdf.makeIndirectObject(destinations));
  }
  racine.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));

  // Producer and dates, the same in the document information and in the XMP metadata.
  const QDateTime maintenant = QDateTime::currentDateTime();
  // One instant serves all the dates, so the information dictionary and the XMP cannot disagree by
  // a second.
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(Producteur));
  info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(Producteur));
  info.replaceKey("/CreationDate", QPDFObjectHandle::newString(DatePDF(maintenant)));
  info.replaceKey("/ModDate", QPDFObjectHandle::newString(DatePDF(maintenant)));
  QPDFObjectHandle meta = racine.getKey("/Metadata");
  if (meta.isStream()) {
    auto donnees = meta.getStreamData(qpdf_dl_all);
    std::string xmp(reinterpret_cast<const char*>(donnees->getBuffer()), donnees->getSize());
    if (Protection.ModePDFA == pdfa3B) DefinirProprieteXMP(xmp, "pdfaid:part", "3");
    DefinirProprieteXMP(xmp, "pdf:Producer", Producteur);
    DefinirProprieteXMP(xmp, "xmp:CreatorTool", Producteur);
    DefinirProprieteXMP(xmp, "xmp:CreateDate", DateXMP(maintenant));
    DefinirProprieteXMP(xmp, "xmp:ModifyDate", DateXMP(maintenant));
    DefinirProprieteXMP(xmp, "xmp:MetadataDate", DateXMP(maintenant));
    // The edited XMP is plain text, so the stream's former filter and its parameters are replaced
    // by null.
    meta.replaceStreamData(xmp, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  }

  QPDFWriter w(pdf, Cible.c_str());
  if (CompresserFlux) {
    w.setCompressStreams(true);
  } else {
    // Without compression, streams in general filters such as Flate are also decoded; JPEG images
    // stay as they are.
    w.setCompressStreams(false);
    w.setDecodeLevel(qpdf_dl_generalized);
  }
  // PDF/A forbids encryption.
  if (Protection.ChiffrementFichier && Protection.ModePDFA != pdfa3B) {
    const char* proprietaire = Protection.MotDePasseProprietaire.c_str();
    const char* utilisateur = FMotDePasseUtilisateur.c_str();
    // From 128 bits up, AES is used with separate rights: forms cover both annotating and filling
    // in, while assembling and other changes stay forbidden. Below that, the 40-bit scheme has a
    // single right for annotations and forms. An empty user password lets the file open without
    // asking.
    if (Protection.CleBits >= 128) {
      w.setR4EncryptionParametersInsecure(utilisateur, proprietaire, true, Protection.AutoriserCopie, false,
                                          Protection.AutoriserFormulaires, Protection.AutoriserFormulaires, false,
                                          Protection.AutoriserImpression ? qpdf_r3p_full : qpdf_r3p_none, true, true);
    } else {
      w.setR2EncryptionParametersInsecure(utilisateur, proprietaire, Protection.AutoriserImpression, false,
                                          Protection.AutoriserCopie, Protection.AutoriserFormulaires);
    }
  }
  w.write();
}

}  // namespace kel
