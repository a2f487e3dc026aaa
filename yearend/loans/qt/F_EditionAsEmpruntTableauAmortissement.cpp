/*
 * Prints loan schedules as a banded report, one loan after another, with a footer for each group
 * of lines and one for each loan. ActiverEdition reads the loans and flattens them into
 * FPositions, and the report walks that list through FLigne while the bands look up the current
 * line by callback. The footers do not use FLigne: they count their own groups and loans, so these
 * counters restart with every run. The registered edition drives the same form without a preview,
 * in the order Preparer, Executer, PageEdition, Liberer.
 */
#include "yearend/loans/qt/F_EditionAsEmpruntTableauAmortissement.h"

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/ApercuEdition.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"

namespace kel {

namespace {

// The columns fill this width exactly: the last one starts at 168 and is 22 wide.
constexpr double LargeurEmp = 190;
// Zero amounts and rates print as blanks.
std::string MontantEmp(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
std::string TauxEmp(double T) { return T == 0 ? std::string() : KELFormater::Nombre(static_cast<long double>(T), ktc4Decimales); }

}  // namespace

// ---- The base ---------------------------------------------------------------------------------------------------

TEditionEmprunt::TEditionEmprunt(QWidget* Parent) : TFicheBDDEdition(Parent) { FctCode = "REMP"; }

void TEditionEmprunt::ChargerBornesEmprunts() { BornesEmprunts(EmpDebut, EmpFin); }

bool TEditionEmprunt::Conclure(bool Donnees) {
  // The registered edition sets PreparationSeule beforehand, and takes the pages itself in
  // Executer.
  return ApercuEdition(*this, Donnees, !PreparationSeule);
}

// ---- The schedule print -----------------------------------------------------------------------------------------

TFormEditionAsEmpruntTableauAmortissement::TFormEditionAsEmpruntTableauAmortissement(QWidget* Parent) : TEditionEmprunt(Parent) {
  setObjectName("FormEditionAsEmpruntTableauAmortissement");
  setWindowTitle(QString::fromUtf8("Emprunts - Tableau d'amortissements"));
  EnteteAuto = false;
  GestionMilliard = true;
  FRapport.Name = "QuickRepAsEmpruntTableauAmortissement";
  FRapport.ReportTitle = "Emprunts - Taleau d'amortissements";
  // FLigne starts at -1 and moves before the test. With three positions the calls give 0, 1 and 2,
  // then 3, which ends the data.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FPositions.size());
  };
  // The report can be run more than once, so all that the bands advance is reset here. Otherwise a
  // second run would start its footers beyond the last group and find no totals.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    FPiedGroupe = FPiedEmprunt = 0;
    FSuite.clear();
    FTraitExercice = false;
  };
  // Bands can be evaluated before the first line and after the last one, so the index is clamped:
  // with three positions, -1 reads the first and 3 reads the last. The helpers below are captured
  // by value because the callbacks run long after this constructor has returned.
  const auto position = [this]() -> TPosition {
    if (FPositions.empty()) return {0, 0, 0};
    return FPositions[static_cast<size_t>(std::clamp(FLigne, 0, static_cast<int>(FPositions.size()) - 1))];
  };
  // The result is a reference, so the empty loan has to be static to outlive the call.
  const auto emprunt = [this, position]() -> const TEmpruntEditionTableau& {
    static const TEmpruntEditionTableau vide;
    return FEmprunts.empty() ? vide : FEmprunts[position().Emprunt];
  };
  const auto ligne = [this, position]() -> const TLigneEditionTableau& {
    static const TLigneEditionTableau vide;
    if (FEmprunts.empty()) return vide;
    const TPosition p = position();
    return FEmprunts[p.Emprunt].Groupes[p.Groupe].Lignes[p.Ligne];
  };

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 44;
  qr::Expression(entete, "QRLabelNomDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 120);
  qr::Libelle(entete, "QRLabelTitre", "Emprunts - Tableau d'amortissements", 0, 5, LargeurEmp, taCentre, 10, fsGras);
  qr::Expression(entete, "QRLabelDateDos", [] { return LibellePeriodeTraitement(); }, 0, 11, LargeurEmp, taCentre);
  qr::Expression(entete, "QRLabelMonnaieDos",
                 [this] { return DossierNonExprimeEnEuro() ? std::string() : "Edition exprimée en " + LibelleMonnaie(FMonnaie); },
                 0, 16, LargeurEmp, taCentre);
  // Printed only for a loan kept in another currency than the print. The asterisk refers to the
  // conversion note at the foot of the loan.
  qr::Expression(entete, "QRLabelMonnaieOrgDos",
                 [this, emprunt] {
                   return emprunt().Monnaie == FMonnaie ? std::string()
                                                        : "Monnaie d'origine en " + LibelleMonnaie(emprunt().Monnaie) + " *";
                 },
                 0, 20, LargeurEmp, taCentre);
  qr::Expression(entete, "QRLabelEmprunt",
                 [this, emprunt] {
                   return "Emprunt " + emprunt().Numero + " - " + emprunt().Objet + (FSuite == emprunt().Numero ? "  (suite...)" : "");
                 },
                 0, 25, 150, taGauche, fsGras);
  qr::Expression(entete, "QRLabelPreteur", [emprunt] { return std::string("Prêteur ") + emprunt().Preteur; }, 0, 29.5, 120);
  qr::Expression(entete, "QRLabelCompte",
                 [emprunt] { return "Compte n°" + emprunt().Compte + " - " + LibelleCompte(emprunt().Compte); }, 0, 34, 150);
  // The left edges and widths are repeated in the detail band and in the totals, for instance 25
  // and 18 for the payment. A column moved here has to be moved there too.
  const struct {
    const char* Texte;
    double Gauche, Largeur;
  } colonnes[] = {{"Date", 0, 16},       {"N°", 17, 7},        {"Annuité", 25, 18},    {"Taux", 44, 11},
                  {"Intérêts", 56, 17},  {"Taux", 74, 11},     {"Assurance", 86, 16},  {"Taux", 103, 11},
                  {"Commission", 115, 16}, {"Capital", 132, 18}, {"Autre", 151, 16},   {"Reste Dû", 168, 22}};
  int k = 0;
  for (const auto& c : colonnes) {
    qr::Libelle(entete, Format("QRLabelCol%d", k).c_str(), c.Texte, c.Gauche, 39.5, c.Largeur, k < 2 ? taGauche : taDroite, 7,
                fsGras);
    ++k;
  }
  // The number is kept after the header has printed. On a loan's first page FSuite still holds the
  // previous loan, so no "(suite...)" appears; on its second page the numbers match and it does.
  entete.AfterPrint = [this, emprunt](TQRCustomBand&, bool) { FSuite = emprunt().Numero; };

  auto& groupeEmprunt = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupEmprunt");
  groupeEmprunt.Height = 0.5;
  groupeEmprunt.ForceNewPage = true;
  // The group breaks when the loan number changes. Before the first line the value is empty, as
  // there is no current loan yet.
  groupeEmprunt.Expression = [this, emprunt] { return FLigne >= 0 ? emprunt().Numero : std::string(); };
  auto& groupeAnnee = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupAnnee");
  groupeAnnee.Height = 0.5;
  // The key is made of indexes and not of the year's label: the last year of one loan and the
  // first of the next, say "0/2" and "1/0", stay distinct even when their labels are the same.
  groupeAnnee.Expression = [this, position] {
    return FLigne >= 0 ? Format("%d/%d", static_cast<int>(position().Emprunt), static_cast<int>(position().Groupe)) : std::string();
  };

  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 4.5;
  // The first line after a year's footer is ruled along its top.
  auto& traitExercice = detail.Ajouter<TQRShape>("QRShapeTraitExercice");
  traitExercice.Shape = TQRShapeType::qrsHorLine;
  traitExercice.Width = LargeurEmp;
  traitExercice.Height = 0.3;
  // The flag is used up by the first line that prints, so only one line is ruled after each
  // footer.
  detail.BeforePrint = [this, &traitExercice](TQRCustomBand&, bool&) {
    traitExercice.Enabled = FTraitExercice;
    FTraitExercice = false;
  };
  // A loan begins on a new page, so the rule requested by the last year's footer of the previous
  // loan is dropped.
  groupeEmprunt.BeforePrint = [this](TQRCustomBand&, bool&) { FTraitExercice = false; };
  // V is called each time the band prints and not here, which is how one field shows a different
  // line at every row.
  const auto montant = [&detail](const char* Nom, double Gauche, double Largeur, std::function<Currency()> V) {
    qr::Expression(detail, Nom, [V] { return MontantEmp(V()); }, Gauche, 0.3, Largeur, taDroite);
  };
  qr::Expression(detail, "QRExprDate", [ligne] { return ligne().Date > 0 ? KELFormater::Date(ligne().Date) : std::string(); }, 0, 0.3, 16);
  qr::Expression(detail, "QRExprNumero", [ligne] { return std::to_string(ligne().Numero); }, 17, 0.3, 7, taDroite);
  montant("QRExprEcheance", 25, 18, [ligne] { return ligne().Echeance; });
  qr::Expression(detail, "QRExprTxInt", [ligne] { return TauxEmp(ligne().TxInt); }, 44, 0.3, 11, taDroite);
  montant("QRExprInterets", 56, 17, [ligne] { return ligne().Interets; });
  qr::Expression(detail, "QRExprTxAssur", [ligne] { return TauxEmp(ligne().TxAssur); }, 74, 0.3, 11, taDroite);
  montant("QRExprAssurance", 86, 16, [ligne] { return ligne().Assurance; });
  qr::Expression(detail, "QRExprTxCom", [ligne] { return TauxEmp(ligne().TxCom); }, 103, 0.3, 11, taDroite);
  montant("QRExprCommission", 115, 16, [ligne] { return ligne().Commission; });
  montant("QRExprCapital", 132, 18, [ligne] { return ligne().Capital; });
  montant("QRExprAutre", 151, 16, [ligne] { return ligne().Autre; });
  montant("QRExprResteDu", 168, 22, [ligne] { return ligne().ResteDu; });

  // T is called at print time because each footer points to another total; a null result leaves
  // the field blank. Both footers use this helper, so their figures stay under the same columns.
  const auto totaux = [](TQRCustomBand& Bande, const char* Prefixe, std::function<const TTotalEditionTableau*()> T) {
    const struct {
      const char* Nom;
      double Gauche, Largeur;
      Currency TTotalEditionTableau::*Champ;
    } champs[] = {{"Echeance", 25, 18, &TTotalEditionTableau::Echeance},  {"Interets", 56, 17, &TTotalEditionTableau::Interets},
                  {"Assurance", 86, 16, &TTotalEditionTableau::Assurance}, {"Commission", 115, 16, &TTotalEditionTableau::Commission},
                  {"Capital", 132, 18, &TTotalEditionTableau::Capital},     {"Autre", 151, 16, &TTotalEditionTableau::Autre},
                  {"ResteDu", 168, 22, &TTotalEditionTableau::ResteDu}};
    for (const auto& c : champs) {
      // Copied out of the loop because the callback outlives the champs array.
      const auto champ = c.Champ;
      qr::Expression(Bande, (std::string(Prefixe) + c.Nom).c_str(),
                     [T, champ] { return T() ? MontantEmp(T()->*champ) : std::string(); }, c.Gauche, 0.5, c.Largeur, taDroite, fsGras);
    }
  };
  auto& piedAnnee = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedAnnee");
  groupeAnnee.FooterBand = &piedAnnee;
  piedAnnee.Height = 9;
  qr::Expression(piedAnnee, "QRExprLibAnnee", [this] { return FGroupePied ? FGroupePied->Libelle : std::string(); }, 0, 0.5, 24,
                 taGauche, fsGras);
  totaux(piedAnnee, "QRExprAnnee", [this]() -> const TTotalEditionTableau* { return FGroupePied ? &FGroupePied->Total : nullptr; });
  // Its group counted before it prints or not: a year before 1900 has no footer.
  piedAnnee.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    // A break is noticed only once FLigne has moved on, so position() would already name the next
    // group; the footer finds its own by counting across the loans. If the first loan has three
    // groups, a counter of 3 designates the first group of the second loan.
    FGroupePied = nullptr;
    size_t n = 0;
    for (const TEmpruntEditionTableau& e : FEmprunts)
      for (const TGroupeEditionTableau& g : e.Groupes)
        if (n++ == FPiedGroupe) FGroupePied = &g;
    // Advanced even when the footer is not printed; otherwise every later footer would show the
    // totals of the group before its own.
    ++FPiedGroupe;
    Imprimer = FGroupePied != nullptr && !FGroupePied->Libelle.empty();
  };
  piedAnnee.AfterPrint = [this](TQRCustomBand&, bool Imprime) {
    // A footer that was skipped asks for no rule, so the lines run on without a break.
    if (Imprime) FTraitExercice = true;
  };

  auto& piedEmprunt = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedEmprunt");
  groupeEmprunt.FooterBand = &piedEmprunt;
  piedEmprunt.Height = 10;
  qr::Libelle(piedEmprunt, "QRLabelTotalEmprunt", "Total Emprunt", 0, 0.5, 24, taGauche, 8, fsGras);
  totaux(piedEmprunt, "QRExprEmprunt", [this]() -> const TTotalEditionTableau* { return FEmpruntPied ? &FEmpruntPied->Total : nullptr; });
  // The loan's own currency is compared with that of the print, as in the page header, so the note
  // and the asterisk appear for the same loans.
  qr::Expression(piedEmprunt, "QRLabelConversion",
                 [this] {
                   return FEmpruntPied && FEmpruntPied->Monnaie != FMonnaie
                              ? Format("* Attention, la conversion de cette édition en %s peut entraîner des écarts.",
                                       LibelleMonnaie(FMonnaie))
                              : std::string();
                 },
                 0, 5.5, 150);
  piedEmprunt.BeforePrint = [this](TQRCustomBand&, bool&) {
    // Loans are counted like the groups above, one step per footer. Past the last loan the pointer
    // is null and the fields print blank.
    FEmpruntPied = FPiedEmprunt < FEmprunts.size() ? &FEmprunts[FPiedEmprunt] : nullptr;
    ++FPiedEmprunt;
  };

  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelNomCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 98);
  qr::DonneeSysteme(basPage, "QRSysDataDate", TQRSysDataType::qrsDate, LargeurEmp - 90, 2, 22, taGauche);
  // The date takes the space from 100 to 122 and the time follows at 122, with the dash set as its
  // text to separate the two.
  qr::DonneeSysteme(basPage, "QRSysDataHeure", TQRSysDataType::qrsTime, LargeurEmp - 68, 2, 26, taGauche).Text = "- ";
  AjouterNumeroPage(basPage, LargeurEmp).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionAsEmpruntTableauAmortissement::~TFormEditionAsEmpruntTableauAmortissement() = default;

bool TFormEditionAsEmpruntTableauAmortissement::ActiverEdition(const std::string& EmpruntDebut, const std::string& EmpruntFin) {
  // FMonnaie and FSousTotal must be set before this call, since they decide the currency and the
  // grouping of what is read.
  FEmprunts = LireEditionTableauEmprunt(EmpruntDebut, EmpruntFin, FMonnaie, FSousTotal);
  // The positions are indexes into FEmprunts and are rebuilt with it. A loan with groups of two
  // lines and one line gives {0,0,0}, {0,0,1} and {0,1,0}.
  FPositions.clear();
  for (size_t e = 0; e < FEmprunts.size(); ++e)
    for (size_t g = 0; g < FEmprunts[e].Groupes.size(); ++g)
      for (size_t l = 0; l < FEmprunts[e].Groupes[g].Lignes.size(); ++l) FPositions.push_back({e, g, l});
  return Conclure(!FPositions.empty());
}

// ---- The registered edition ---------------------------------------------------------------------------------------

TIQRAsEmpruntTableauAmortissement::TIQRAsEmpruntTableauAmortissement(std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe) {}
TIQRAsEmpruntTableauAmortissement::~TIQRAsEmpruntTableauAmortissement() = default;

void TIQRAsEmpruntTableauAmortissement::Preparer() {
  // The form is created once and used again by later calls until Liberer; its settings are written
  // each time, before ActiverEdition reads them.
  if (!FEdition) FEdition = std::make_unique<TFormEditionAsEmpruntTableauAmortissement>();
  FEdition->PreparationSeule = true;
  FEdition->FMonnaie = MonnaieDossier();
  FEdition->FSousTotal = tstExercice;
  FEdition->ChargerBornesEmprunts();
  FDonnees = FEdition->ActiverEdition(FEdition->EmpDebut, FEdition->EmpFin);
}

void TIQRAsEmpruntTableauAmortissement::Executer() {
  FPages.clear();
  // The old pages are already gone at this point, so without data the edition is left with no
  // page.
  if (!FDonnees || !FEdition) return;
  FPages = PagesQuickRep(FEdition->Rapport());
}

// After this call Executer produces nothing until Preparer has run again. Pages already handed out
// by PageEdition live on through their shared pointers.
void TIQRAsEmpruntTableauAmortissement::Liberer() {
  FPages.clear();
  FDonnees = false;
  FEdition.reset();
}

std::shared_ptr<const IPageEnregistree> TIQRAsEmpruntTableauAmortissement::PageEdition(int Numero) const {
  // Pages are numbered from 1. Number 0 wraps to a huge index, so like a number past the end it
  // makes at() throw std::out_of_range.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionsEmprunts() {
  EnregistrerClasseIntegrationQR("TIQRAsEmpruntTableauAmortissement",
                                 [] { return std::make_unique<TIQRAsEmpruntTableauAmortissement>(); });
  for (size_t i = 0; i < ClassesEtatsEmprunt().size(); ++i) {
    const auto etat = static_cast<TEtatEmprunt>(i);
    // The code is captured by value, because the factory is called after the loop is over.
    EnregistrerClasseIntegrationQR(ClassesEtatsEmprunt()[i], [etat] { return std::make_unique<TIQRAsEmpruntEtat>(etat); });
  }
}

}  // namespace kel
