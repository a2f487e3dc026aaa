// What the editions' reports share (see OutilsEditions.h).
#include "assets/editions/OutilsEditions.h"

#include "assets/database/DataModuleBDDImmo.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "reports/U_QuickRep.h"

namespace kel {

// Gives the reports their shared headings, page footer, group header and record sources. Most
// functions add bands or expressions to a report the caller owns, and ExprEdition is the common
// step that places a text and attaches the function producing it. Those functions run during the
// print, so whatever they capture by reference, such as a line counter, a table or a
// TGroupeCompteEdition, must outlive the report.
std::string LibelleDossierEdition() { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }

// Both spellings of the generated label are recognised, with and without a space before the
// number: code "2154" labelled "Compte n°2154" gives an empty text. The comparison is on trimmed
// copies, but a real label is returned as stored.
std::string LibelleCompteImmoEdition(const std::string& Code) {
  const std::string libelle = ChercherLibelleEdition(DataModuleBDDImmo().kbmMemTableCOMPTE_IMMO(), "CPT_CODE", Code, "CPT_LIB");
  const std::string lu = Trim(libelle), code = Trim(Code);
  if (lu == "Compte n°" + code || lu == "Compte n° " + code) return std::string();
  return libelle;
}

std::string LibelleMonnaieEdition() {
  return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
}

void EnteteDossierEdition(TQRCustomBand& E, const std::string& Titre, double Taille) {
  ExprEdition(E, "QRLabelDossier", 0, 0, 120, Taille, LibelleDossierEdition, taGauche, 0);
  TQRExpr& titre = ExprEdition(E, "QRLabelTitre", 0, 5, 190, Taille, [Titre] { return Titre; }, taCentre, fsGras);
  // Overrides the size and height ExprEdition has just set from Taille, so it must come after that
  // call.
  titre.Font.Taille = 12, titre.Height = 6;
  ExprEdition(E, "QRLabelMonnaie", 120, 13, 70, Taille, LibelleMonnaieEdition, taDroite, 0);
}

TQRExpr& ExprEdition(TQRCustomBand& B, const std::string& Nom, double X, double Y, double L, double Taille,
                     std::function<std::string()> F, TAlignementTexte A, uint8_t Style) {
  TQRExpr& e = B.Ajouter<TQRExpr>(Nom);
  // The height of a line of the statements' 6-point text, a little more from 7 points.
  e.Left = X, e.Top = Y, e.Width = L, e.Height = Taille < 7 ? 3.2 : 3.4;
  e.Alignment = A;
  e.Font.Taille = Taille;
  e.Font.Style = Style;
  // Only stored here; the text is computed when the band prints, so it follows later changes of
  // what F reads.
  e.Expression = std::move(F);
  return e;
}

void AjouterPiedPageEdition(TQuickRep& Rapport, const std::string& Nom, double TaillePolice, double Largeur) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, Nom);
  pied.Height = 6;
  ExprEdition(pied, "QRLabelCabinet", 0, 2, 100, TaillePolice, [] { return RaisonSocialeCabinet(); }, taGauche, 0);
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate, date.Left = 120, date.Top = 2, date.Width = 25, date.Height = 3.2;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime, heure.Text = "- ", heure.Left = 150, heure.Top = 2, heure.Width = 25, heure.Height = 3.2;
  auto& page = pied.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber, page.Text = "Page - ";
  // Placed back from the right edge: a width of 277 puts the box at 237.
  page.Left = Largeur - 40, page.Top = 2, page.Width = 40, page.Height = 3.2, page.Alignment = taDroite;
}

void PreparerRapportLignesEdition(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre, double Taille,
                                  int& Ligne, std::function<size_t()> Nombre) {
  Rapport.Name = Nom;
  Rapport.ReportTitle = Titre;
  Rapport.Page.Orientation = TQROrientation::poPortrait;
  Rapport.Font.Nom = "Arial", Rapport.Font.Taille = Taille;
  Rapport.PrintIfEmpty = false;
  // Ligne is moved before it is tested: from -1 with 3 lines, the calls give 0, 1 and 2, then 3
  // ends the print. It is left equal to the count, so it must be set back to -1 before another
  // print. With no lines the first call already ends it.
  Rapport.OnNeedData = [&Ligne, Nombre = std::move(Nombre)](TQuickRep&, bool& Encore) {
    ++Ligne;
    Encore = Ligne < static_cast<int>(Nombre());
  };
}

// Q must already hold all three parameters: the name "Deb" sets DebA, DebM and DebJ. Any time of
// day in D is dropped.
void ParametrerDateEdition(TKELQuery& Q, const std::string& Nom, TDateTime D) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  Q.ParamByName(Nom + "A").SetAsInteger(a), Q.ParamByName(Nom + "M").SetAsInteger(m), Q.ParamByName(Nom + "J").SetAsInteger(j);
}

void PreparerRapportPaysageEdition(TQuickRep& Rapport, const std::string& Nom, const std::string& Titre, double Taille,
                                   TMemTable& Table) {
  Rapport.Name = Nom;
  Rapport.ReportTitle = Titre;
  Rapport.Page.Orientation = TQROrientation::poLandscape;
  Rapport.Font.Nom = "Arial", Rapport.Font.Taille = Taille;
  Rapport.DataSet = &Table;
}

// G carries the state from one header to the next and is not reset here. The caller must clear
// Ouvert before each print, or a first account equal to the last one printed would be headed
// "(Suite)" and Nouveau would not be called.
TQRGroup& AjouterGroupeCompteEdition(TQuickRep& Rapport, TMemTable& T, const std::string& Champ, double TaillePolice,
                                     TGroupeCompteEdition& G, std::function<void(const std::string&)> Nouveau) {
  auto& compte = Rapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  compte.ReprintOnNewPage = true;
  compte.Expression = [&T, Champ] { return T.Active() && !T.IsEmpty() ? T.FieldByName(Champ).AsString() : std::string(); };
  ExprEdition(compte, "QRExprCompte", 0, 1, 190, TaillePolice, [&G] { return G.Entete; }, taGauche, fsGras);
  compte.BeforePrint = [&T, Champ, &G, Nouveau = std::move(Nouveau)](TQRCustomBand&, bool&) {
    const std::string cpt = T.FieldByName(Champ).AsString();
    const bool suite = G.Ouvert && cpt == G.Compte;
    if (!suite) {
      G.Compte = cpt;
      // Called before the heading is rebuilt and before the group's rows print, which makes it the
      // place to clear the sums of an account; a header reprinted on a new page does not reach it.
      if (Nouveau) Nouveau(cpt);
    }
    G.Ouvert = true;
    G.Entete = "Compte n° " + cpt + " " + LibelleCompteImmoEdition(cpt) + (suite ? "  (Suite)" : "");
  };
  return compte;
}

}  // namespace kel
