// The recapitulative statement of a nature of the invoices and credit notes assistant (see
// F_EditionAsFactureEtAvoir.h).
#include "yearend/invoices/qt/F_EditionAsFactureEtAvoir.h"

#include <algorithm>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/PiedDateHeurePage.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

namespace {

// Lays out the recapitulative statement of one nature as report bands and makes it available to
// the report integration, one entry per nature. The constructor only places controls; their texts
// are functions called at printing, which read the parameters, the loaded data and the cursor's
// current position. OuvrirImpression must therefore fill these before the report runs, and
// Preparer does both steps in order. Lines print under their TTC account, each account closes with
// its totals, and a summary band ends the statement.
constexpr double LargeurFac = 190;
std::string MontantFac(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// A dossier without a previous year gives 0; the date is then taken twelve months before the
// current year end, for instance 31/12/2023 for a year ending 31/12/2024.
TDateTime FinNM1() { return FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : IncMonth(FinExercice(), -12); }
// When false, the previous year's titles and amounts print as empty texts while their columns keep
// their place.
bool AvecNM1() { return !RevisionApresFinExercice(); }

// An amount's cell: a label printing the amount, so that the edition base fits one too wide for its column (a
// smaller font, then no blanks).
TQRLabel& MontantQR(TQRCustomBand& Bande, const std::string& Nom, std::function<std::string()> Valeur, double Gauche, double Haut,
                    double Largeur, uint8_t Style = 0) {
  // Created without text: OnPrint asks Valeur for it at each printing, so one control serves all
  // lines. The reference returned lets callers keep its address and switch it off.
  TQRLabel& l = qr::Libelle(Bande, Nom.c_str(), std::string(), Gauche, Haut, Largeur, taDroite, 8, Style);
  l.OnPrint = [Valeur = std::move(Valeur)](TQRCustomLabel&, std::string& Texte) { Texte = Valeur(); };
  return l;
}

}  // namespace

TFormEditionAsFactureEtAvoir::TFormEditionAsFactureEtAvoir(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsFactureEtAvoir");
  EnteteAuto = false;
  GestionMilliard = true;
  FRapport.Name = "QuickRepAsFactureEtAvoir";
  FCurseur.Brancher(FRapport);
  // These accessors ask the cursor at each call, because the current line changes as the report
  // advances. The footer has its own, GroupePied, whose position moves only when a footer has been
  // printed, independently of the line being read.
  const auto valide = [this] { return FCurseur.Valide(); };
  const auto groupe = [this]() -> const TGroupeEditionFacture& { return FCurseur.Groupe(); };
  const auto ligne = [this]() -> const TLigneEditionFacture& { return FCurseur.Ligne(); };
  const auto groupePied = [this]() -> const TGroupeEditionFacture& { return FCurseur.GroupePied(); };
  // Blank rather than zero without a previous year, so that a missing comparison does not read as
  // a nil amount.
  const auto nm1 = [](Currency M) { return AvecNM1() ? MontantFac(M) : std::string(); };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 30;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  qr::Expression(entete, "QRLabelTitre", [this] { return FParam.Titre; }, 0, 5, LargeurFac, taCentre, fsGras);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurFac, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 16,
                 LargeurFac, taCentre);
  // The columns fill the width exactly: the last starts at 176 and takes 14, which makes 190.
  // Detail, footer and summary repeat these positions and widths, so a column moved here has to be
  // moved in each of them.
  qr::Libelle(entete, "QRLabelCycle", "Cycle", 0, 23, 10, taGauche, 8, fsGras);
  qr::Libelle(entete, "QRLabelCompte", "Compte", 11, 23, 18, taGauche, 8, fsGras);
  qr::Expression(entete, "QRLabelTiers", [this] { return FParam.TypeTiers + " - Libellé"; }, 30, 23, 58, taGauche, fsGras);
  qr::Libelle(entete, "QRLabelHT", "HT", 89, 23, 20, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelTVA", "TVA", 110, 23, 18, taDroite, 8, fsGras);
  qr::Libelle(entete, "QRLabelTTC", "TTC", 129, 23, 20, taDroite, 8, fsGras);
  qr::Expression(entete, "QRLabelHTNM1", [] { return AvecNM1() ? "HT " + DateToStr(FinNM1()) : std::string(); }, 150, 23, 24,
                 taDroite, fsGras);
  qr::Libelle(entete, "QRLabelMarques", "G. G-1 T", 176, 23, 14, taGauche, 8, fsGras);

  auto& tete = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupTTC");
  tete.Height = 6;
  // A change of this value starts a new group. Off the last line there is no group to read, hence
  // the test before the access.
  tete.Expression = [groupe, valide] { return valide() ? groupe().CptTTC : std::string(); };
  qr::Expression(tete, "QRExprTTC", [groupe] { return "Compte TTC " + groupe().CptTTC + "  " + LibelleCompte(groupe().CptTTC); }, 0,
                 0.5, 150, taGauche, fsGras);

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  qr::Expression(detail, "QRExprCycle", [ligne] { return ligne().Cycle; }, 0, 0.5, 10);
  qr::Expression(detail, "QRExprCompte", [ligne] { return ligne().CptHT; }, 11, 0.5, 18);
  qr::Expression(detail, "QRExprTiers", [ligne] { return ligne().Tiers + " - " + ligne().Libelle; }, 30, 0.5, 58);
  MontantQR(detail, "QRExprHT", [ligne] { return MontantFac(ligne().HT); }, 89, 0.5, 20);
  MontantQR(detail, "QRExprTVA", [ligne] { return MontantFac(ligne().TVA); }, 110, 0.5, 18);
  MontantQR(detail, "QRExprTTC", [ligne] { return MontantFac(ligne().TTC); }, 129, 0.5, 20);
  MontantQR(detail, "QRExprHTNM1", [ligne, nm1] { return nm1(ligne().HTNM1); }, 150, 0.5, 24);
  qr::Expression(detail, "QRExprMarques", [ligne] {
    // Each of the first two marks takes two characters, present or not, so the following ones keep
    // their place under the heading. A selected line with only the previous year's document gives
    // "  G X".
    return std::string(ligne().Ged ? "G " : "  ") + (ligne().GedNM1 ? "G " : "  ") + (ligne().Selection ? "X" : "");
  }, 176, 0.5, 14);

  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedTTC");
  // Ties the totals to the group, so that they print each time the TTC account changes.
  tete.FooterBand = &pied;
  pied.Height = 12;
  // Places one row of totals at height Haut. T designates the total to read and is called at
  // printing, for the group then being closed. The controls come back as a list so that a row can
  // be switched on or off as a whole.
  const auto totaux = [&pied, nm1](const char* Nom, std::function<std::string()> Titre, std::function<const TTotalEditionFacture&()> T,
                                   double Haut, bool AvecNM1HT) {
    std::vector<TQRPrintable*> r;
    r.push_back(&qr::Expression(pied, (std::string("QRExprTitre") + Nom).c_str(), std::move(Titre), 30, Haut, 58, taGauche, fsGras));
    r.push_back(&MontantQR(pied, (std::string("QRExprHT") + Nom).c_str(), [T] { return MontantFac(T().HT); }, 89, Haut, 20, fsGras));
    r.push_back(&MontantQR(pied, (std::string("QRExprTVA") + Nom).c_str(), [T] { return MontantFac(T().TVA); }, 110, Haut, 18, fsGras));
    r.push_back(&MontantQR(pied, (std::string("QRExprTTC") + Nom).c_str(), [T] { return MontantFac(T().TTC); }, 129, Haut, 20, fsGras));
    if (AvecNM1HT)
      r.push_back(&MontantQR(pied, (std::string("QRExprHTNM1") + Nom).c_str(), [T, nm1] { return nm1(T().HTNM1); }, 150, Haut, 24, fsGras));
    return r;
  };
  // This row prints for each account, so its list of controls is not kept.
  totaux("Total", [groupePied] { return "Total du compte " + groupePied().CptTTC; },
         [groupePied]() -> const TTotalEditionFacture& { return groupePied().Total; }, 0.5, true);
  std::vector<TQRPrintable*> lNM1;
  lNM1.push_back(&qr::Expression(pied, "QRExprTitreNM1",
                                 [groupePied] { return AvecNM1() ? "Total " + DateToStr(FinNM1()) + " du compte " + groupePied().CptTTC : std::string(); },
                                 30, 6.5, 58, taGauche, fsGras));
  // The previous year's VAT and TTC go on a second row, under this year's columns. Its HT has a
  // column of its own on the first row and is not repeated here.
  lNM1.push_back(&MontantQR(pied, "QRExprTVANM1", [groupePied, nm1] { return nm1(groupePied().Total.TVANM1); }, 110, 6.5, 18, fsGras));
  lNM1.push_back(&MontantQR(pied, "QRExprTTCNM1", [groupePied, nm1] { return nm1(groupePied().Total.TTCNM1); }, 129, 6.5, 20, fsGras));
  // Gathers the selected and unselected rows, which appear or disappear together.
  std::vector<TQRPrintable*> sous = totaux("Sel", [] { return std::string("Total sélection"); },
                                           [groupePied]() -> const TTotalEditionFacture& { return groupePied().Selection; }, 12.5, true);
  for (TQRPrintable* p : totaux("NSel", [] { return std::string("Total non sélection"); },
                                [groupePied]() -> const TTotalEditionFacture& { return groupePied().NonSelection; }, 18.5, true))
    sous.push_back(p);
  TQRExpr& notes = qr::Expression(pied, "QRExprNotes", [groupePied] { return Trim(groupePied().Notes); }, 0, 12.5, LargeurFac, taGauche);
  // Each note on its own lines.
  notes.WordWrap = true;
  notes.AutoStretch = true;
  // Runs for each group and sets every state both ways, since the controls keep what the previous
  // group left. Without subtotals the notes start at 12.5, in the room the subtotals would use;
  // with them, at 24.5. The height follows: 12 alone, 18 with notes, 24 with subtotals, 30 with
  // both. Notes made only of blanks count as none.
  pied.BeforePrint = [groupePied, sous, &pied, &notes](TQRCustomBand&, bool&) {
    const bool avec = groupePied().AvecSousTotaux();
    for (TQRPrintable* p : sous) p->Enabled = avec;
    const bool avecNotes = !Trim(groupePied().Notes).empty();
    notes.Enabled = avecNotes;
    notes.Top = avec ? 24.5 : 12.5;
    pied.Height = (avec ? 24 : 12) + (avecNotes ? 6 : 0);
  };
  // Moves on only once the footer is printed: earlier, it would show the next account's totals;
  // without it, each footer would repeat the first account's.
  pied.AfterPrint = [this](TQRCustomBand&, bool) { FCurseur.GroupePiedSuivant(); };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandResume");
  resume.Height = 24;
  // The total is named by a pointer to member, not by its value: FDonnees is loaded after the
  // constructor, so a value taken here would stay empty.
  const auto general = [this, &resume, nm1](const char* Nom, const char* Titre, const TTotalEditionFacture TEditionFacture::*T, double Haut) {
    std::vector<TQRPrintable*> r;
    r.push_back(&qr::Libelle(resume, (std::string("QRLabelGen") + Nom).c_str(), Titre, 30, Haut, 58, taGauche, 8, fsGras));
    r.push_back(&MontantQR(resume, (std::string("QRExprGenHT") + Nom).c_str(), [this, T] { return MontantFac((FDonnees.*T).HT); }, 89,
                                Haut, 20, fsGras));
    r.push_back(&MontantQR(resume, (std::string("QRExprGenTVA") + Nom).c_str(), [this, T] { return MontantFac((FDonnees.*T).TVA); },
                                110, Haut, 18, fsGras));
    r.push_back(&MontantQR(resume, (std::string("QRExprGenTTC") + Nom).c_str(), [this, T] { return MontantFac((FDonnees.*T).TTC); },
                                129, Haut, 20, fsGras));
    r.push_back(&MontantQR(resume, (std::string("QRExprGenHTNM1") + Nom).c_str(), [this, T, nm1] { return nm1((FDonnees.*T).HTNM1); },
                                150, Haut, 24, fsGras));
    return r;
  };
  general("Total", "Total Général", &TEditionFacture::Total, 0.5);
  qr::Expression(resume, "QRExprGenTitreNM1", [] { return AvecNM1() ? "Total Général " + DateToStr(FinNM1()) : std::string(); }, 30, 6.5,
                 58, taGauche, fsGras);
  // Same arrangement as in the account footer, on the row at 6.5.
  MontantQR(resume, "QRExprGenTVANM1", [this, nm1] { return nm1(FDonnees.Total.TVANM1); }, 110, 6.5, 18, fsGras);
  MontantQR(resume, "QRExprGenTTCNM1", [this, nm1] { return nm1(FDonnees.Total.TTCNM1); }, 129, 6.5, 20, fsGras);
  std::vector<TQRPrintable*> gsous = general("Sel", "Total sélection", &TEditionFacture::Selection, 12.5);
  for (TQRPrintable* p : general("NSel", "Total non sélection", &TEditionFacture::NonSelection, 18.5)) gsous.push_back(p);
  // Same switch as for the accounts, decided here on the whole statement. Without subtotals the
  // band keeps its first two rows, a height of 12.
  resume.BeforePrint = [this, gsous, &resume](TQRCustomBand&, bool&) {
    const bool avec = FDonnees.AvecSousTotaux();
    for (TQRPrintable* p : gsous) p->Enabled = avec;
    resume.Height = avec ? 24 : 12;
  };

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  // The date, the page and its number, then the time.
  PlacerDateHeurePage(basPage, 105, 131, "- ", "Page - ", 161);
  // Comes last, so the base form receives a report whose bands are all in place.
  DefinirQuickRep(FRapport);
}

TFormEditionAsFactureEtAvoir::~TFormEditionAsFactureEtAvoir() = default;

// The data is loaded before the cursor is indexed on its groups. It stays in a member because the
// summary still reads it at the end of printing. The result is the one given by the indexing.
bool TFormEditionAsFactureEtAvoir::OuvrirImpression(const TParamAssistant& Param) {
  FParam = Param;
  FctCode = Param.Fct;
  setWindowTitle(QString::fromStdString(Param.Titre));
  FDonnees = LireEditionFacture(Param);
  return FCurseur.Indexer(FDonnees.Groupes);
}

TIQRAsFactureEtAvoir::TIQRAsFactureEtAvoir(std::string Nature, std::string Lib, bool IntegrerListe)
    : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe), FNature(std::move(Nature)) {}
TIQRAsFactureEtAvoir::~TIQRAsFactureEtAvoir() = default;

// Needs only the nature's parameters, so a title can be listed without building the form or
// reading the lines.
std::string TIQRAsFactureEtAvoir::TitreEdition() const { return ObtenirParamAssistant(FNature).Titre; }

// Each call builds a new form and drops the previous one, so no data from an earlier run remains.
// The result of the opening is kept in FLignes.
void TIQRAsFactureEtAvoir::Preparer() {
  FEdition = std::make_unique<TFormEditionAsFactureEtAvoir>();
  FLignes = FEdition->OuvrirImpression(ObtenirParamAssistant(FNature));
}

// Gives each nature its own class name, such as "TIQRAsFactureEtAvoirFAR", under which its
// statement can be created. A nature absent from this list has no entry here.
void EnregistrerEditionsFactureAvoir() {
  for (const char* n : {"FAR", "FARI", "AAR", "AARI", "SDAF", "SDAFI", "SDPF", "SDPFI", "FAE", "AAE", "SDAC", "SDPC"}) {
    // Copied into a string that the creation function holds by value, since it can be called long
    // after the loop has ended.
    const std::string nature = n;
    EnregistrerClasseIntegrationQR("TIQRAsFactureEtAvoir" + nature, [nature] { return std::make_unique<TIQRAsFactureEtAvoir>(nature); });
  }
}

}  // namespace kel
