// The analytic prints' shared bands (see the header).
#include "accounting/analytic/BandesAnalytiques.h"

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/U_QRExportCSV.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Lays out the bands, labels and captions that the analytic prints have in common, and writes
// their spreadsheet file. A report calls the band helpers once while it is being built and keeps
// the label references they return. Captions that depend on the open dossier or on the selection
// start empty and are filled later through those references, by LibellesDossierAna and
// LigneSectionsAna among others. For the file, ExporterCSV has the derived print fill an export
// through RemplirCSV, then saves it under the report's title.
TQRLabel& LabelAna(TQRCustomBand& Bande, const char* Nom, double Gauche, double Haut, double Largeur,
                   const std::string& Texte, double Taille) {
  TQRLabel& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 5;
  l.Font.Taille = Taille;
  return l;
}

TQRExpr& ExprAna(TQRCustomBand& Bande, const char* Nom, double Gauche, double Largeur, std::function<std::string()> E) {
  TQRExpr& x = Bande.Ajouter<TQRExpr>(Nom);
  x.Expression = std::move(E);
  x.Left = Gauche, x.Top = 0.5, x.Width = Largeur, x.Height = 4.5, x.Font.Taille = 8;
  return x;
}

TQRLabel& TitreRapportAna(TQRCustomBand& Entete, const std::string& Titre) {
  TQRLabel& dossier = LabelAna(Entete, "QRLabelDossier", 0, 0, 120, "");
  TQRLabel& titre = LabelAna(Entete, "QRLabelTitre", 20, 7, 150, Titre);
  titre.Alignment = taCentre, titre.Font.Taille = 12, titre.Font.Style = fsGras, titre.Height = 7;
  return dossier;
}

void LibellesDossierAna(TQRLabel& Dossier, TQRLabel& Cabinet) {
  Dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  Cabinet.Caption = RaisonSocialeCabinet();
}

// The 40 mm are shared out from top to bottom: the title ends at 14, period and currency stand at
// 15, the section line at 21 and its continuation at 26. That leaves 34 to 39 for the titles
// placed by TitresColonnesAna, so moving a line here means checking that one too.
TEnteteRapportAna EnteteRapportAna(TQuickRep& Rapport, const std::string& Titre) {
  TEnteteRapportAna e{};
  e.Bande = &Rapport.AjouterBande(TQRBandType::rbPageHeader, "PageHeaderBand");
  e.Bande->Height = 40;
  e.Dossier = &TitreRapportAna(*e.Bande, Titre);
  e.Periode = &LabelAna(*e.Bande, "QRLabelPeriode", 50, 15, 90, "");
  e.Periode->Alignment = taCentre;
  e.Monnaie = &LabelAna(*e.Bande, "QRLabelMonnaie", 140, 15, 50, "");
  e.Monnaie->Alignment = taDroite;
  e.Sections = &LabelAna(*e.Bande, "QRLabelSections", 0, 21, 190, "");
  e.SuiteSections = &LabelAna(*e.Bande, "QRLabelSuiteSections", 0, 26, 190, "");
  return e;
}

TQRLabel& PiedPageAna(TQuickRep& Rapport) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "PageFooterBand");
  pied.Height = 8;
  const struct {
    const char* Nom;
    TQRSysDataType Type;
    const char* Texte;
    double Gauche, Largeur;
  } donnees[] = {{"QRSysDataPage", TQRSysDataType::qrsPageNumber, "Page - ", 0, 25},
                 {"QRSysDataHeure", TQRSysDataType::qrsTime, "- ", 60, 22},
                 {"QRSysDataDate", TQRSysDataType::qrsDate, "", 84, 25}};
  for (const auto& d : donnees) {
    auto& s = pied.Ajouter<TQRSysData>(d.Nom);
    s.Data = d.Type, s.Text = d.Texte;
    s.Left = d.Gauche, s.Top = 2, s.Width = d.Largeur, s.Height = 5, s.Font.Taille = 8;
  }
  TQRLabel& cabinet = LabelAna(pied, "QRLabelCabinet", 120, 2, 70, "");
  cabinet.Alignment = taDroite;
  return cabinet;
}

void LigneSectionsAna(const std::string& N1, const std::string& N2, const std::string& N3, const char* Separateur,
                      int Niveaux, std::string& Ligne, std::string& Suite) {
  // Cleared before any return, so the continuation of an earlier selection cannot stay in the
  // caller's string.
  Suite.clear();
  if (N1.empty() && N2.empty() && N3.empty()) {
    Ligne = "Toutes sections";
    return;
  }
  const std::string* choix[] = {&N1, &N2, &N3};
  Ligne.clear();
  // The n < 3 bound keeps the index inside choix whatever Niveaux is. With Niveaux 2, N1 "A", N2
  // empty and the separator ", ", the line reads "<level 1> : A, <level 2> : Toutes sections".
  for (int n = 0; n < Niveaux && n < 3; ++n)
    Ligne += (n > 0 ? Separateur : "") +
             Format("%s : %s", LibelleNiveauAna(n + 1), choix[n]->empty() ? "Toutes sections" : *choix[n]);
  // No label is looked up without a level 1 choice. The query below matches the three codes
  // together, so the label is that of the exact combination chosen.
  if (N1.empty()) return;
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 = " + v.Texte(N1) + ") AND (SEC_N2 = " +
                         v.Texte(N2) + ") AND (SEC_N3 = " + v.Texte(N3) + ")");
  const std::string libelle = q->IsEmpty() ? std::string() : Trim(q->FieldByName("SEC_LIB").AsString());
  if (libelle.empty()) return;
  // The space and parentheses are not counted: a 60-character line takes a 17-character label
  // (77), while an 18-character one (78) goes to Suite.
  if (utf8::Longueur(Ligne) + utf8::Longueur(libelle) > 77) Suite = "(" + libelle + ")";
  else Ligne += " (" + libelle + ")";
}

bool EcrireCSVAna(TQRExportCSV& Export, const std::string& Titre) {
  // A "/" would be read as a folder separator in a file name. Working on a copy leaves the
  // report's own title as it is.
  std::string nom = Titre;
  for (char& c : nom)
    if (c == '/') c = '-';
  return Export.EcrireFichier(nom);
}

std::vector<TQRLabel*> TitresColonnesAna(TQRCustomBand& Entete, std::initializer_list<TTitreColonneAna> Colonnes) {
  std::vector<TQRLabel*> labels;
  for (const TTitreColonneAna& c : Colonnes) {
    TQRLabel& l = LabelAna(Entete, c.Nom, c.Gauche, 34, c.Largeur, c.Texte);
    l.Alignment = c.Alignement, l.Font.Style = fsGras;
    labels.push_back(&l);
  }
  return labels;
}

TRapportLignesAna::TRapportLignesAna() : FRapport(std::make_unique<TQuickRep>()) {}

// Defined here rather than in the header, where TQuickRep is merely declared: destroying the
// unique_ptr needs the complete type.
TRapportLignesAna::~TRapportLignesAna() = default;

TRapportAna::TRapportAna() : FRapport(std::make_unique<TQuickRep>()) {}

TRapportAna::~TRapportAna() = default;

bool TRapportAna::ExporterCSV() {
  TQRExportCSV csv(0);
  RemplirCSV(csv);
  return EcrireCSVAna(csv, FRapport->ReportTitle);
}

}  // namespace kel
