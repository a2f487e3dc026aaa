// What the revision's prints put in their bands (see BandesRevision.h).
#include "revision/qt/BandesRevision.h"

#include <utility>

#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"

namespace kel {

// Fills the bands of the revision's prints and prepares the reports that print a list of lines.
// The date, time and page functions go through one helper that creates and places a system item,
// and then add their own text or alignment; the usual footer is built from these same pieces. For
// a report of lines, BeforePrint resets an index owned by the caller and fills the labels, then
// OnNeedData advances that index once per record.
TQRLabel& LibelleRevision(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                          int Taille, TAlignementTexte Alignement, bool Gras) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = Taille >= 14 ? 7 : 5;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

namespace {

// With Taille 0 the font is left as the band created it. Prefix text and alignment are left to the
// caller.
TQRSysData& Element(TQRCustomBand& Pied, const char* Nom, TQRSysDataType Donnee, double Gauche, double Largeur,
                    double Hauteur, int Taille) {
  auto& e = Pied.Ajouter<TQRSysData>(Nom);
  e.Data = Donnee;
  e.Left = Gauche, e.Top = 2, e.Width = Largeur, e.Height = Hauteur;
  if (Taille != 0) e.Font.Taille = Taille;
  return e;
}

}  // namespace

TQRSysData& DatePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, int Taille) {
  return Element(Pied, "QRSysDataDate", TQRSysDataType::qrsDate, Gauche, Largeur, Hauteur, Taille);
}

TQRSysData& HeurePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, int Taille) {
  TQRSysData& heure = Element(Pied, "QRSysDataHeure", TQRSysDataType::qrsTime, Gauche, Largeur, Hauteur, Taille);
  heure.Text = "- ";
  return heure;
}

TQRSysData& PagePiedRevision(TQRCustomBand& Pied, double Gauche, double Largeur, double Hauteur, bool ADroite,
                             int Taille) {
  TQRSysData& page = Element(Pied, "QRSysDataPage", TQRSysDataType::qrsPageNumber, Gauche, Largeur, Hauteur, Taille);
  page.Text = "Page - ";
  if (ADroite) page.Alignment = taDroite;
  return page;
}

void DatePagePiedRevision(TQRCustomBand& Pied, double Hauteur, int Taille) {
  // The boxes do not overlap: 90 to 112 mm, 113 to 135 mm, then 150 to 190 mm.
  DatePiedRevision(Pied, 90, 22, Hauteur, Taille);
  HeurePiedRevision(Pied, 113, 22, Hauteur, Taille);
  PagePiedRevision(Pied, 150, 40, Hauteur, true, Taille);
}

// The handlers hold references to Index, Dossier and Cabinet, so these variables must outlive each
// printing of R. Nombre must be callable.
void PreparerRapportLignesRevision(TQuickRep& R, const std::string& Nom, const std::string& Titre, long& Index,
                                   TQRLabel*& Dossier, TQRLabel*& Cabinet, std::function<size_t()> Nombre,
                                   std::function<void()> Avant) {
  R.Name = Nom;
  R.ReportTitle = Titre;
  R.PrintIfEmpty = false;
  R.BeforePrint = [&Index, &Dossier, &Cabinet, Avant = std::move(Avant)](TQuickRep&) {
    // OnNeedData increments before it tests, hence -1: with 3 lines it accepts 0, 1 and 2, then
    // stops at 3.
    Index = -1;
    Dossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    Cabinet->Caption = RaisonSocialeCabinet();
    if (Avant) Avant();
  };
  R.OnNeedData = [&Index, Nombre = std::move(Nombre)](TQuickRep&, bool& Encore) {
    ++Index;
    Encore = static_cast<size_t>(Index) < Nombre();
  };
}

TQRLabel& PiedPageRevision(TQuickRep& R, const std::string& NomCabinet) {
  auto& pied = R.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  TQRLabel& cabinet = LibelleRevision(pied, NomCabinet, 0, 2, 80, 10);
  DatePagePiedRevision(pied);
  return cabinet;
}

}  // namespace kel
