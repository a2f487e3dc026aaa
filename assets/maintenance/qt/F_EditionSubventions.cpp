// The subsidy prints (see F_EditionSubventions.h).
#include "assets/maintenance/qt/F_EditionSubventions.h"

#include <cmath>

#include "assets/engine/U_UtilsImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Full width of the portrait layouts: the list's last column starts at 183 and is 7 wide, ending
// at 190.
constexpr double LargeurPage = 190;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string Taux(Currency C) { return FloatToStrFixe(C.EnDouble(), 4); }
// A date of 0 or less stands for no date and prints as blank.
std::string Date(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }
// An empty account prints nothing, rather than a lone dash, and its label is not looked up.
std::string AvecLibelle(const std::string& Compte) {
  return Compte.empty() ? std::string() : Compte + " - " + LibelleCompte(Compte);
}

}  // namespace

// ---- The base -------------------------------------------------------------------------------------------------

TFormEditionSubventionBase::TFormEditionSubventionBase(QWidget* Parent) : TFicheBDDEdition(Parent) {
  FctCode = "RSUB";
  EnteteAuto = false;
  FRapport.Page.Orientation = TQROrientation::poPortrait;
  // FLigne is advanced before the test. With three lines the calls give 0, 1 and 2 with Encore
  // true, then 3 with Encore false, so FLigne ends one past the last line. Code that may run
  // outside the details has to check the index.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < NombreLignes();
  };
  // Back to before the first line at each run of the report. Without this a second run, such as a
  // print after a preview, would start past the end and find no data.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
}

TFormEditionSubventionBase::~TFormEditionSubventionBase() = default;

// Adds a fixed text to the band, with the height and font size shared by the reports. The returned
// reference lets callers keep the label to move it, hide it or change its caption later.
TQRLabel& TFormEditionSubventionBase::Libelle(TQRCustomBand& Bande, const std::string& Nom, const std::string& Texte,
                                              double Gauche, double Haut, double Largeur, TAlignementTexte Alignement,
                                              uint8_t Style) {
  auto& l = Bande.Ajouter<TQRLabel>(Nom);
  l.Caption = Texte;
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = 4;
  l.Alignment = Alignement;
  l.Font.Taille = 8;
  l.Font.Style = Style;
  return l;
}

// Valeur is stored, not called: it is evaluated when the band prints, which is how one expression
// shows a different subsidy on each detail. Whatever it captures must therefore outlive the
// constructor that calls this.
TQRExpr& TFormEditionSubventionBase::Expression(TQRCustomBand& Bande, const std::string& Nom,
                                                std::function<std::string()> Valeur, double Gauche, double Haut,
                                                double Largeur, TAlignementTexte Alignement, uint8_t Style) {
  auto& e = Bande.Ajouter<TQRExpr>(Nom);
  e.Expression = std::move(Valeur);
  e.Left = Gauche, e.Top = Haut, e.Width = Largeur, e.Height = 4;
  e.Alignment = Alignement;
  e.Font.Taille = 8;
  e.Font.Style = Style;
  return e;
}

// Names the report and creates its page header with the common lines. The caller adds its own
// column captions to the band returned, below the title.
TQRCustomBand& TFormEditionSubventionBase::EnteteRapport(const char* Nom, double Hauteur, TDateTime Debut, TDateTime Fin) {
  FRapport.Name = Nom;
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = Hauteur;
  Entete(entete, Debut, Fin);
  return entete;
}

void TFormEditionSubventionBase::Entete(TQRCustomBand& Bande, TDateTime Debut, TDateTime Fin) {
  Expression(Bande, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0,
             120);
  // Left blank when DossierNonExprimeEnEuro() is true; otherwise it names the dossier's currency.
  Expression(Bande, "QRLabelMonnaie",
             [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); },
             0, 5, 120);
  // The two dates are captured by value, so the period printed is the one given at construction,
  // even if the window is used again later.
  Expression(Bande, "QRLabelPeriode", [Debut, Fin] { return Format("Exercice du %s au %s", Date(Debut), Date(Fin)); },
             0, 10, 120);
  // Created empty because the title depends on the selection, which is not known yet;
  // LancerEdition fills it in before the report runs.
  FTitre = &Libelle(Bande, "QRLabelTitre", "", 0, 16, LargeurPage, taCentre, fsGras);
  FTitre->Font.Taille = 12;
  FTitre->Height = 6;
}

// The items share one row: the firm's name from 0 to 80, the date from 90, the time right after it
// at 112, and the page number aligned right up to 190.
void TFormEditionSubventionBase::PiedDePage() {
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 7;
  Expression(pied, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 80);
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = 90, date.Top = 2, date.Width = 22, date.Height = 4, date.Font.Taille = 8;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  heure.Left = 112, heure.Top = 2, heure.Width = 22, heure.Height = 4, heure.Font.Taille = 8;
  auto& page = pied.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = "Page - ";
  page.Left = 160, page.Top = 2, page.Width = 30, page.Height = 4, page.Font.Taille = 8, page.Alignment = taDroite;
}

// Loads the lines first, since the count decides the rest. The result is true when there is
// something to print. With Imprimer set no preview is shown and the printing is left to the
// caller.
bool TFormEditionSubventionBase::LancerEdition(bool Imprimer) {
  Selectionner();
  const bool lignes = NombreLignes() > 0;
  // A silent preparation is printed by its caller: the report takes its title all the same.
  FRapport.ReportTitle = Titre();
  if (FTitre != nullptr) FTitre->Caption = TitreEntete();
  // The silent mode gives neither message nor preview, even for an empty selection, which shows
  // only in the result. It holds for a single call: the destination goes back to preview for the
  // next one.
  if (DestinationImpression == diNeant) {
    DestinationImpression = diPrevu;
    return lignes;
  }
  if (!lignes) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection.", mtInformation, mbOKSeul);
    return false;
  }
  if (!Imprimer) PrevisualiserModal();
  return true;
}

// ---- The list ----------------------------------------------------------------------------------------------------

TFormEditionListeSubvention::TFormEditionListeSubvention(QWidget* Parent) : TFormEditionSubventionBase(Parent) {
  setObjectName("FormEditionListeSubvention");
  TQRCustomBand& entete = EnteteRapport("QuickRepListeSubvention", 34, DebutExercice(), FinExercice());
  // Nom makes the label's object name and Texte its caption. Left positions and widths match those
  // of the detail expressions further down, so a column must be moved in both places.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
  } colonnes[] = {{"Subvention", "N° Subvention - Objet", 0, 50},  {"Montant", "Montant", 50, 22},
                  {"Debut", "Date début", 73, 16},                {"Fin", "Date Fin", 90, 16},
                  {"Mode", "Mode", 107, 8},                       {"Taux", "Taux", 115, 13},
                  {"Duree", "Durée", 129, 20},                    {"Immo", "N° immobilisation", 150, 20},
                  {"CB", "CB", 183, 7}};
  for (const auto& c : colonnes) {
    TQRLabel& l = Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, 24, c.Largeur, taGauche, fsGras);
    // Kept because Selectionner swaps this caption with the account's, depending on the sort.
    if (std::string(c.Nom) == "Subvention") FEnteteSubvention = &l;
  }
  // Second row of the headings, at 28: it completes "Date début" and "Date Fin" from the row at
  // 24.
  Libelle(entete, "QRLabelDebut2", "de reprise", 73, 28, 16, taGauche, fsGras);
  Libelle(entete, "QRLabelFin2", "de reprise", 90, 28, 16, taGauche, fsGras);
  FEnteteCompte = &Libelle(entete, "QRLabelCompte", "N° Compte - Libellé", 0, 28, 50, taGauche, fsGras);
  Libelle(entete, "QRLabelLibImmo", "Libellé immobilisation", 150, 28, 33, taGauche, fsGras);

  // The account group only resets its total: the account line is each subsidy's.
  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupe.Height = 1;
  // The group breaks when this value changes from one line to the next, so equal accounts must be
  // adjacent to form a single group. The index is checked because FLigne is -1 before the first
  // line and equals the count after the last.
  groupe.Expression = [this] { return Ligne() >= 0 && Ligne() < NombreLignes() ? FLignes[Ligne()].CptSubvention : ""; };
  groupe.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // Without the account sort the group still breaks and resets its total, but neither its header
    // nor its footer is printed.
    Imprimer = Selection.TriParCompte;
    FTotalCompte = Currency();
    // Remembered for the footer, so that its caption names the account being closed whatever line
    // is current by then.
    FCompte = FLignes[Ligne()].CptSubvention;
  };
  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  pied.Height = 6;
  pied.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Selection.TriParCompte; };
  Expression(pied, "QRExprTotalCompte", [this] { return "Total Compte N° " + FCompte; }, 0, 1, 50, taGauche, fsGras);
  Expression(pied, "QRExprMontantCompte", [this] { return Montant(FTotalCompte); }, 50, 1, 22, taDroite, fsGras);
  groupe.FooterBand = &pied;

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 10;
  // Looks the line up at each call instead of holding a reference, so it stays right when
  // Selectionner replaces FLignes. It does not check the index and is meant for the detail band,
  // where a line is current.
  const auto s = [this]() -> const TSubvention& { return FLignes[Ligne()]; };
  // This expression and the next are kept so that Selectionner can swap their rows along with the
  // headings.
  FLigneSubvention = &Expression(detail, "QRExprSubvention", [s] { return s().Code + " - " + s().Objet; }, 0, 0.5, 50);
  FLigneCompte = &Expression(detail, "QRExprCompte", [s] { return AvecLibelle(s().CptSubvention); }, 0, 5, 50);
  Expression(detail, "QRExprMontant", [s] { return Montant(s().Montant); }, 50, 0.5, 22, taDroite);
  Expression(detail, "QRExprDebut", [s] { return Date(s().DebutReprise); }, 73, 0.5, 16);
  Expression(detail, "QRExprFin", [s] { return Date(s().FinReprise); }, 90, 0.5, 16);
  Expression(detail, "QRExprMode", [s] { return s().Mode; }, 107, 0.5, 8);
  Expression(detail, "QRExprTaux", [s] { return Taux(s().Taux); }, 115, 0.5, 13, taDroite);
  Expression(detail, "QRExprDuree", [s] { return DureeEnTexte(s().Duree); }, 129, 0.5, 20);
  Expression(detail, "QRExprImmo", [s] { return s().ImNum; }, 150, 0.5, 20);
  Expression(detail, "QRExprLibImmo", [s] { return s().ImLib; }, 150, 5, 33);
  // The leasing mark.
  Expression(detail, "QRExprCB", [s] { return s().CreditBail ? "X" : ""; }, 183, 0.5, 7);
  // Totals grow once a detail has really been printed; a band that was held back is not counted.
  // Each sum is rounded to the currency as it goes, for the account and for the whole list alike.
  detail.AfterPrint = [this, s](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    FTotal = KELFormater::ArrondiMonnetaire(FTotal + s().Montant);
    FTotalCompte = KELFormater::ArrondiMonnetaire(FTotalCompte + s().Montant);
  };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 7;
  Libelle(resume, "QRLabelTotal", "Total", 0, 1, 50, taGauche, fsGras);
  Expression(resume, "QRExprTotal", [this] { return Montant(FTotal); }, 50, 1, 22, taDroite, fsGras);
  PiedDePage();
  // The base handler is copied and called first, because assigning BeforePrint replaces it:
  // without that call FLigne would no longer be reset. The totals are cleared here too, or a
  // second run would add to those of the first.
  const auto init = FRapport.BeforePrint;
  FRapport.BeforePrint = [this, init](TQuickRep& R) {
    init(R);
    FTotal = FTotalCompte = Currency();
  };
  DefinirQuickRep(FRapport);
}

// The case with both flags has to be tested first, as either single test would also match it.
std::string TFormEditionListeSubvention::Titre() const {
  if (Selection.Cedees && Selection.Acquises) return "Liste des subventions exercice";
  if (Selection.Cedees) return "Liste des subventions cédées";
  if (Selection.Acquises) return "Liste des subventions acquises";
  return "Liste des subventions";
}

void TFormEditionListeSubvention::Selectionner() {
  FLignes = SubventionsListe(Selection);
  // Sorted by account, the account line comes above the subsidy's, in the header as on each subsidy.
  const bool compte = Selection.TriParCompte;
  // Both positions are set in either case, not just for the account sort, so that running the list
  // again with the other sort puts the rows back.
  FEnteteSubvention->Top = compte ? 28 : 24, FEnteteCompte->Top = compte ? 24 : 28;
  FLigneSubvention->Top = compte ? 5 : 0.5, FLigneCompte->Top = compte ? 0.5 : 5;
}

// ---- The characteristics -----------------------------------------------------------------------------------------

TFormEditionCaracteristiqueSubvention::TFormEditionCaracteristiqueSubvention(QWidget* Parent)
    : TFormEditionSubventionBase(Parent) {
  setObjectName("FormEditionCaracteristiqueSubvention");
  EnteteRapport("QuickRepCaracteristiqueSubvention", 24, DebutExercice(), FinExercice());

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 62;
  // Same access as in the list: the current line is looked up at printing, so the layout built
  // here serves each subsidy in turn.
  const auto s = [this]() -> const TSubvention& { return FLignes[Ligne()]; };
  Expression(detail, "QRExprTitre", [s] { return s().Code + " - " + s().Objet; }, 0, 1, LargeurPage, taGauche, fsGras);
  Libelle(detail, "QRLabelOrganisme", "Organisme", 0, 7, 35);
  Expression(detail, "QRExprOrganisme", [s] { return s().Organisme; }, 40, 7, 150);
  // Compte is a pointer to member: it says which account field to read, and the subsidy is
  // supplied at printing.
  const struct {
    const char *Nom, *Texte;
    std::string TSubvention::*Compte;
    double Haut;
  } comptes[] = {{"Subvention", "Compte subvention", &TSubvention::CptSubvention, 12},
                 {"Capitaux", "Compte capitaux", &TSubvention::CptCapitaux, 16},
                 {"Produit", "Compte produit", &TSubvention::CptProduit, 20}};
  for (const auto& c : comptes) {
    Libelle(detail, std::string("QRLabel") + c.Nom, c.Texte, 0, c.Haut, 35);
    // Copied because the table and the loop variable are gone once the constructor ends, while the
    // expression runs later.
    const auto champ = c.Compte;
    Expression(detail, std::string("QRExpr") + c.Nom, [s, champ] { return AvecLibelle(s().*champ); }, 40, c.Haut, 150);
  }
  Libelle(detail, "QRLabelCaracteristiques", "Caractéristiques", 0, 26, 50, taGauche, fsGras);
  // Each row carries a function that turns the subsidy into text, since amounts and dates are
  // formatted differently.
  const struct {
    const char *Nom, *Texte;
    std::function<std::string(const TSubvention&)> Valeur;
    double Haut;
  } caracteristiques[] = {
      {"Montant", "Montant", [](const TSubvention& v) { return Montant(v.Montant); }, 30},
      {"Octroi", "Date d'octroi ", [](const TSubvention& v) { return Date(v.Octroi); }, 34},
      {"Versement", "Date de versement", [](const TSubvention& v) { return Date(v.Versement); }, 38},
      {"DebutReprise", "Début de reprise", [](const TSubvention& v) { return Date(v.DebutReprise); }, 42},
      {"FinReprise", "Fin de reprise", [](const TSubvention& v) { return Date(v.FinReprise); }, 46},
  };
  for (const auto& c : caracteristiques) {
    Libelle(detail, std::string("QRLabel") + c.Nom, c.Texte, 0, c.Haut, 35);
    // The function is copied for the same reason as the account field above: the table does not
    // outlive the constructor.
    const auto valeur = c.Valeur;
    Expression(detail, std::string("QRExpr") + c.Nom, [s, valeur] { return valeur(s()); }, 40, c.Haut, 40);
  }
  Libelle(detail, "QRLabelImmo", "IMMOBILISATION", 90, 30, 35, taGauche, fsGras);
  Expression(detail, "QRExprImmo",
             [s] {
               // Number, caption, account and account label are printed when the asset was found
               // and has an account. In the other cases just the number typed on the subsidy is
               // shown, and no label is looked up.
               const TSubvention& v = s();
               const std::string libelle = v.ImmoTrouvee && !v.ImNpci.empty() ? LibelleCompte(v.ImNpci) : std::string();
               if (!v.ImmoTrouvee || v.ImNpci.empty()) return v.ImNum;
               return v.ImNum + " - " + v.ImLib + " - " + v.ImNpci + " - " + libelle;
             },
             90, 34, 100);
  Libelle(detail, "QRLabelDuree", "Durée", 90, 40, 20);
  Expression(detail, "QRExprDuree",
             [s] {
               // The stored duration is split into years and months, each padded to two digits: 5
               // years and 3 months print as "Année 05  Mois 03".
               int32_t annees = 0, mois = 0;
               KELFormater::ConvertirDureeEnAnneeMois(s().Duree, annees, mois);
               return Format("Année %2.2d  Mois %2.2d", static_cast<int>(annees), static_cast<int>(mois));
             },
             110, 40, 60);
  // A leased asset prints the mark instead of its mode, coefficient and rate.
  auto& mode = Libelle(detail, "QRLabelMode", "Mode", 90, 45, 20);
  auto& coeff = Libelle(detail, "QRLabelCoeff", "Coefficient", 90, 49, 20);
  auto& taux = Libelle(detail, "QRLabelTaux", "Taux", 90, 53, 20);
  // Any mode other than "L" is printed as "Dégressif", an empty one included.
  auto& valMode = Expression(detail, "QRExprMode", [s] { return s().Mode == "L" ? "Linéaire" : "Dégressif"; }, 110, 45, 40);
  auto& valCoeff = Expression(detail, "QRExprCoeff", [s] { return FloatToStrFixe(s().Coeff.EnDouble(), 2); }, 110, 49, 40);
  auto& valTaux = Expression(detail, "QRExprTaux", [s] { return Taux(s().Taux); }, 110, 53, 40);
  // Placed on the row of the mode, at 45, which it replaces; the two are never enabled together.
  auto& cb = Libelle(detail, "QRLabelCreditBail", "CREDIT - BAIL", 90, 45, 60, taGauche, fsGras);
  // Both states are set for each subsidy, because the same printables serve them all: if they were
  // only switched off, a subsidy printed after a leased one would lose its mode, coefficient and
  // rate. The references captured are to items owned by the band.
  detail.BeforePrint = [s, &mode, &coeff, &taux, &valMode, &valCoeff, &valTaux, &cb](TQRCustomBand&, bool&) {
    const bool credit = s().CreditBail;
    for (TQRPrintable* p : std::initializer_list<TQRPrintable*>{&mode, &coeff, &taux, &valMode, &valCoeff, &valTaux})
      p->Enabled = !credit;
    cb.Enabled = credit;
  };
  // The comment has its own child band under the detail, so it can be left out or grow without
  // touching the fixed layout above.
  auto& commentaire = FRapport.AjouterEnfant(detail, "QRChildCommentaire");
  commentaire.Height = 6;
  auto& memo = commentaire.Ajouter<TQRExpr>("QRRichTextCommentaire");
  memo.Expression = [s] { return TexteVisibleCommentaire(s().Commentaire); };
  memo.Left = 0, memo.Top = 1, memo.Width = LargeurPage, memo.Height = 4;
  // The height of 4 is a single line; wrapping and stretching let a longer comment take the room
  // it needs.
  memo.WordWrap = memo.AutoStretch = true;
  memo.Font.Taille = 8;
  // Printed if comments were asked for and some visible text remains. The test is made on the
  // extracted text, so a comment holding nothing but formatting or blanks does not leave an empty
  // band.
  commentaire.BeforePrint = [this, s](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Commentaire && !Trim(TexteVisibleCommentaire(s().Commentaire)).empty();
  };
  PiedDePage();
  DefinirQuickRep(FRapport);
}

// The selection here is a range of subsidy codes, not the Selection structure used by the two
// other reports.
void TFormEditionCaracteristiqueSubvention::Selectionner() { FLignes = SubventionsCaracteristiques(CodeDeb, CodeFin); }

// ---- The follow-up ------------------------------------------------------------------------------------------------

TFormEditionSuiviSubvention::TFormEditionSuiviSubvention(QWidget* Parent) : TFormEditionSubventionBase(Parent) {
  setObjectName("FormEditionSuiviSubvention");
  GestionMilliard = true;
  // Replaces the portrait set by the base: the columns run to 277, the last one starting at 262
  // and being 15 wide.
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // The period ends at the revision date rather than at the end of the financial year, and its
  // start is worked out from both. It is read once, when the window is created.
  const TDateTime fin = DateRevision();
  TQRCustomBand& entete =
      EnteteRapport("QuickRepSuiviSubvention", 30, DebutPeriodeSuivi(DebutExercice(), FinExercice(), fin), fin);
  // The lefts of the amount columns, 55 and then 159 to 228 in steps of 23, are computed again in
  // cinq for the totals; changing one calls for changing the other.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
  } colonnes[] = {{"Subvention", "N° Subvention - objet ", 0, 55}, {"Montant", "Montant", 55, 22},
                  {"Octroi", "Date d'octroi", 78, 17},           {"Debut", "Début", 96, 17},
                  {"Duree", "Durée", 114, 22},                   {"Taux", "Taux", 137, 12},
                  {"Mode", "Mode", 150, 8},                      {"Anterieurs", "Antérieurs", 159, 22},
                  {"Reprise", "Reprise", 182, 22},               {"Cumul", "Cumul", 205, 22},
                  {"Reste", "Reste", 228, 22},                   {"CB", "Crédit-Bail", 251, 10},
                  {"FinReprise", "Date fin reprise", 262, 15}};
  for (const auto& c : colonnes) Libelle(entete, std::string("QRLabel") + c.Nom, c.Texte, c.Gauche, 25, c.Largeur, taGauche, fsGras);

  // Like s in the other reports, but a line here pairs the subsidy with its follow-up amounts. The
  // index is not checked, hence valide for the group expressions.
  const auto l = [this]() -> const TLigneSuiviSubvention& { return FLignes[Ligne()]; };
  const auto valide = [this] { return Ligne() >= 0 && Ligne() < NombreLignes(); };
  // Adds a row of five totals to a footer. Totaux selects the array, so the account, the asset and
  // the whole report share the layout. The values are read when the footer prints.
  const auto cinq = [this](const char* Nom, TQRCustomBand& Bande, TCinq TFormEditionSuiviSubvention::*Totaux) {
    for (int i = 0; i < 5; ++i) {
      // The first total goes under the amount at 55, the others under the follow-up columns: i = 1
      // gives 159, i = 2 gives 182, i = 3 gives 205 and i = 4 gives 228.
      const double gauche = i == 0 ? 55 : 159 + 23 * (i - 1);
      Expression(Bande, std::string(Nom) + std::to_string(i), [this, Totaux, i] { return Montant((this->*Totaux)[i]); },
                 gauche, 1, 22, taDroite, fsGras);
    }
  };

  auto& groupeCompte = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  groupeCompte.Height = 1;
  // Grouped by the asset's account, unlike the list, which groups by the subsidy's own.
  groupeCompte.Expression = [valide, l] { return valide() ? l().Subvention.ImNpci : ""; };
  // The account total restarts at each break even when the band is not printed. The account is
  // kept for the footer's caption.
  groupeCompte.BeforePrint = [this, l](TQRCustomBand&, bool& Imprimer) {
    Imprimer = Selection.TriParCompte;
    FTotalCompte = {};
    FCompte = l().Subvention.ImNpci;
  };
  auto& piedCompte = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  piedCompte.Height = 6;
  piedCompte.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = Selection.TriParCompte; };
  Expression(piedCompte, "QRExprTotalCompte", [this] { return "Total compte N° " + FCompte; }, 0, 1, 55, taGauche, fsGras);
  cinq("QRExprCompte", piedCompte, &TFormEditionSuiviSubvention::FTotalCompte);
  groupeCompte.FooterBand = &piedCompte;
  // The separating band: after the account's total when sorted by account, after each asset's otherwise.
  FRapport.AjouterEnfant(piedCompte, "ChildBandSeparateurCompte").Height = 3;

  auto& groupeImmo = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupImmo");
  groupeImmo.Height = 5;
  // The account is part of the key, so a change of account also closes the asset. The bar keeps
  // the two apart: without it account "2154" with asset "1" and account "215" with asset "41"
  // would both read "21541".
  groupeImmo.Expression = [valide, l] { return valide() ? l().Subvention.ImNpci + "|" + l().Subvention.ImNum : ""; };
  groupeImmo.BeforePrint = [this, l](TQRCustomBand&, bool&) {
    // The asset's subtotal restarts here, whatever the sort: this group's header and footer are
    // printed in both cases.
    FSousTotal = {};
    FImmo = l().Subvention.ImNum;
  };
  // The caption only for an asset whose account is in the chart.
  Expression(groupeImmo, "QRExprImmo",
             [this, l] {
               const TSubvention& s = l().Subvention;
               const std::string libelle = s.ImNpci.empty() ? std::string() : LibelleCompte(s.ImNpci);
               // A missing asset, an empty account or an account without a label leaves the
               // caption blank; the band and the subtotal below it remain.
               if (!s.ImmoTrouvee || libelle.empty()) return std::string();
               // Sorted by account, the account leads the caption; otherwise the asset does. The
               // parts are the same, in another order.
               if (Selection.TriParCompte) return "Compte immo. " + s.ImNpci + " - " + libelle + " - " + s.ImNum + " - " + s.ImLib;
               return "Immobilisation " + s.ImNum + " - " + s.ImLib + " - " + s.ImNpci + " - " + libelle;
             },
             0, 0.5, 200, taGauche, fsGras);
  auto& piedImmo = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedImmo");
  piedImmo.Height = 6;
  Libelle(piedImmo, "QRLabelSousTotal", "Sous - Total", 0, 1, 55, taGauche, fsGras);
  cinq("QRExprSousTotal", piedImmo, &TFormEditionSuiviSubvention::FSousTotal);
  groupeImmo.FooterBand = &piedImmo;
  auto& separateurImmo = FRapport.AjouterEnfant(piedImmo, "ChildBandSeparateurImmo");
  separateurImmo.Height = 3;
  separateurImmo.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = !Selection.TriParCompte; };

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  Expression(detail, "QRExprSubvention", [l] { return l().Subvention.Code + " - " + l().Subvention.Objet; }, 0, 0.5, 55);
  Expression(detail, "QRExprMontant", [l] { return Montant(l().Subvention.Montant); }, 55, 0.5, 22, taDroite);
  Expression(detail, "QRExprOctroi", [l] { return Date(l().Subvention.Octroi); }, 78, 0.5, 17);
  Expression(detail, "QRExprDebut", [l] { return Date(l().Subvention.DebutReprise); }, 96, 0.5, 17);
  Expression(detail, "QRExprDuree", [l] { return DureeEnTexte(l().Subvention.Duree); }, 114, 0.5, 22);
  Expression(detail, "QRExprTaux", [l] { return Taux(l().Subvention.Taux); }, 137, 0.5, 12, taDroite);
  Expression(detail, "QRExprMode", [l] { return l().Subvention.Mode; }, 150, 0.5, 8);
  Expression(detail, "QRExprAnterieurs", [l] { return Montant(l().Suivi.Anterieurs); }, 159, 0.5, 22, taDroite);
  Expression(detail, "QRExprReprise", [l] { return Montant(l().Suivi.Reprise); }, 182, 0.5, 22, taDroite);
  Expression(detail, "QRExprCumul", [l] { return Montant(l().Suivi.Cumul); }, 205, 0.5, 22, taDroite);
  Expression(detail, "QRExprReste", [l] { return Montant(l().Suivi.Reste); }, 228, 0.5, 22, taDroite);
  Expression(detail, "QRExprCB", [l] { return l().Subvention.CreditBail ? "X" : ""; }, 251, 0.5, 10);
  Expression(detail, "QRExprFinReprise", [l] { return Date(l().Subvention.FinReprise); }, 262, 0.5, 15);
  // One printed detail feeds the three levels at once: asset, account and report. Each level is
  // cleared on its own, the first two by their group headers, so none is derived from another.
  detail.AfterPrint = [this, l](TQRCustomBand&, bool Imprimee) {
    if (!Imprimee) return;
    const TSuiviSubvention& s = l().Suivi;
    // The order is that of the columns and of the indexes used by cinq: amount, earlier, current,
    // cumulative, remaining. Changing it would put totals under the wrong headings.
    const TCinq valeurs = {l().Subvention.Montant, s.Anterieurs, s.Reprise, s.Cumul, s.Reste};
    for (int i = 0; i < 5; ++i) {
      FSousTotal[i] += valeurs[i];
      FTotalCompte[i] += valeurs[i];
      FTotal[i] += valeurs[i];
    }
  };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotal");
  resume.Height = 7;
  Libelle(resume, "QRLabelTotal", "Total", 0, 1, 55, taGauche, fsGras);
  cinq("QRExprTotal", resume, &TFormEditionSuiviSubvention::FTotal);
  PiedDePage();
  // As in the list, the base handler is kept and called so that the line index still restarts.
  const auto init = FRapport.BeforePrint;
  FRapport.BeforePrint = [this, init](TQuickRep& R) {
    init(R);
    // The group totals are cleared along with the grand total, so a new run begins from zero at
    // the three levels.
    FTotal = FTotalCompte = FSousTotal = {};
  };
  DefinirQuickRep(FRapport);
}

// The new lines replace the old ones whole; the expressions built in the constructor pick them up,
// since they go through FLignes at printing.
void TFormEditionSuiviSubvention::Selectionner() { FLignes = SubventionsSuivi(Selection); }

}  // namespace kel
