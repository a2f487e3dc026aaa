// The reconciliation statement print (see E_EditionRappBanque.h).
#include "accounting/reconciliation/qt/E_EditionRappBanque.h"

#include <functional>
#include <tuple>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

namespace {

// Columns, in millimetres from the left margin (190 mm inside the margins).
constexpr double GPiece = 0, LPiece = 20, GDate = 20, LDate = 18, GLib = 38, LLib = 50, GCode = 88, LCode = 20;
// The columns join up: the label starts at 108 and is 40 wide, so it ends at 148 where the debit
// amounts begin; the credit amounts start at 170 and are 20 wide, ending at 190, the page width.
// Moving one start means reworking its neighbours.
constexpr double GLibCode = 108, LLibCode = 40, GDebit = 148, GCredit = 170, LMontant = 20, GMarque = 187;
constexpr double LargeurPage = 190;

using qr::Expression;
using qr::Libelle;

std::string Montant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// The balances by the sign rule: 0 or more in the debit column, negative as its absolute value in the credit one.
void ColonnesSolde(TQRCustomBand& Bande, const char* Nom, std::function<Currency()> Solde, double Haut) {
  // The getter is captured by value because the band evaluates the expression while printing, long
  // after this call has returned. Debit and credit each run the sign rule again and keep one of
  // its two texts.
  Expression(Bande, (std::string(Nom) + "Debit").c_str(), [Solde] {
    std::string d, c;
    ColonnesSoldeRapp(Solde(), d, c);
    return d;
  }, GDebit, Haut, LMontant, taDroite, fsGras);
  Expression(Bande, (std::string(Nom) + "Credit").c_str(), [Solde] {
    std::string d, c;
    ColonnesSoldeRapp(Solde(), d, c);
    return c;
  }, GCredit, Haut, LMontant, taDroite, fsGras);
}

// The form behind FormImpressionRappBanque(); null until the first call creates it.
TFormImpressionRappBanque* gFormImpressionRappBanque = nullptr;

}  // namespace

void EnregistrerEditionsRapprochement() {
  // Each edition object built by this factory prints through the one shared form, so two of them
  // share its prepared lines and running balance.
  EnregistrerClasseIntegrationQR(TIQRImpressionRappBanque::NomClasse,
                                 [] { return std::make_unique<TIQRImpressionRappBanque>(); });
}

TFormImpressionRappBanque::TFormImpressionRappBanque(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormImpressionRappBanque");
  setWindowTitle(QStringLiteral("Impression du rapprochement de banque"));
  FctCode = "CRBQ";
  EnteteAuto = false;
  // The report must exist before DefinirQuickRep, which dereferences FRapport.
  CreerRapport();
  DefinirQuickRep(*FRapport);
  ApresCreation();
}

TFormImpressionRappBanque::~TFormImpressionRappBanque() = default;

// FIndex counts from 1, with 0 meaning that no row has been asked for yet. With three lines, 1 to
// 3 give Lignes()[0] to [2], while 0 and 4 give null.
const TLigneEditionRapp* TFormImpressionRappBanque::LigneEnCours() const {
  return FIndex >= 1 && FIndex <= Edition.Lignes().size() ? &Edition.Lignes()[FIndex - 1] : nullptr;
}

// Checks the date, prepares the lines under a wait window, then previews. With diNeant it stops
// after the preparation and still gives true, leaving the report ready for the caller to render,
// as the integrated edition does.
bool TFormImpressionRappBanque::AfficherFeuille(const std::string& DateRel, Currency SoldeRel, const std::string& Code,
                                                TDestinationImpression DestImp) {
  // Kept before the check, as the text itself: the page header prints it behind "Au " without
  // reformatting.
  FDateReleve = DateRel;
  TDateTime date = 0;
  if (!TryStrToDate(DateRel, date)) {
    AfficherMessage("Date incorrecte !", mtWarning, mbOKSeul);
    return false;
  }
  // The refusals of the preparation are warnings, told once the wait window is gone.
  std::string refus;
  TAttente attente("AttenteImpressionRappBanque");
  attente.SetTitre("Patientez");
  attente.SetTexte("Préparation de l'état de rapprochement en cours...");
  // An EGestion is caught inside the work, so its text survives in refus. Another failure leaves
  // Executer as EAbort and ends in false without a further message from here.
  attente.SurTraitement = [&](TAttente*) {
    try {
      Edition.Preparer(ApprocheRapprochement(), Code, date, SoldeRel);
    } catch (const EGestion& e) {
      refus = e.what();
    }
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;
  }
  if (!refus.empty()) {
    AfficherMessage(refus, mtWarning, mbOKSeul);
    return false;
  }
  // The summary reads the balance from Edition, so the caller's value is copied there before the
  // preview can start.
  Edition.SoldeCompte = FSoldeCompte;
  if (DestImp != diNeant) PrevisualiserModal();
  return true;
}

void TFormImpressionRappBanque::CreerRapport() {
  FRapport = std::make_unique<TQuickRep>();
  TQuickRep& r = *FRapport;
  r.Name = "QuickRepRappBanque";
  r.ReportTitle = "Edition du rapprochement de banque";
  r.Page.Orientation = TQROrientation::poPortrait;
  // The lines prepared, "A" rows (the empty report's) left unprinted.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = FIndex <= Edition.Lignes().size();
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 44;
  Libelle(entete, "QRLabelTitre", "Rapprochement de banque", 0, 0, LargeurPage, taCentre, 14, fsGras).Height = 7;
  // The dossier, currency and firm labels start empty and are filled in BeforePrint: the report is
  // built once with the form, whereas these texts are read again at each print.
  TQRLabel& dossier = Libelle(entete, "QRLabelDossier", "", 0, 8, LargeurPage, taCentre, 9, fsGras);
  TQRLabel& monnaie = Libelle(entete, "QRLabelMonnaie", "", 0, 13, LargeurPage, taCentre);
  // What depends on the prepared edition is an expression read at print time; a fixed label would
  // keep the value it had when the form was created.
  Expression(entete, "QRExprDate", [this] { return "Au " + FDateReleve; }, 0, 18, LargeurPage, taCentre, fsGras);
  Expression(entete, "QRExprApproche", [this] { return Edition.LibelleApproche(); }, 0, 23, LargeurPage, taCentre);
  Expression(entete, "QRExprMotDebit", [this] { return Edition.TitreDebit(); }, GDebit, 31, LMontant, taDroite, fsGras);
  Expression(entete, "QRExprMotCredit", [this] { return Edition.TitreCredit(); }, GCredit, 31, LMontant, taDroite, fsGras);
  Libelle(entete, "QRLabelPiece", "N° Pièce", GPiece, 37, LPiece, taGauche, 8, fsGras);
  Libelle(entete, "QRLabelDate", "Date", GDate, 37, LDate, taGauche, 8, fsGras);
  Libelle(entete, "QRLabelLib", "Libellé Ecriture", GLib, 37, LLib, taGauche, 8, fsGras);
  Expression(entete, "QRExprCode", [this] { return Edition.TitreCode(); }, GCode, 37, LCode, taGauche, fsGras);
  Expression(entete, "QRExprLibCode", [this] { return Edition.TitreLibelle(); }, GLibCode, 37, LLibCode, taGauche, fsGras);
  Libelle(entete, "QRLabelDebit", "Débit", GDebit, 37, LMontant, taDroite, 8, fsGras);
  Libelle(entete, "QRLabelCredit", "Crédit", GCredit, 37, LMontant, taDroite, 8, fsGras);

  // Once: the reconciled code and the statement balance.
  auto& groupe = r.AjouterBande(TQRBandType::rbTitle, "QRGroup1");
  groupe.Height = 7;
  Expression(groupe, "QRExprCodeRapp", [this] { return Edition.Code() + " " + Edition.Lib(); }, GPiece, 1, 80, taGauche,
             fsGras);
  Libelle(groupe, "QRLabelSoldeBanque", "Solde de banque", GLibCode, 1, LLibCode, taGauche, 8, fsGras);
  ColonnesSolde(groupe, "QRExprSoldeBanque", [this] { return Edition.SoldeReleve(); }, 1);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "DetailBand1");
  detail.Height = 5;
  // Turns a getter on a line into the argument-free getter that Expression takes, bound to the
  // line current at that moment. Outside the lines it gives an empty text instead of following a
  // null pointer.
  const auto champ = [this](std::function<std::string(const TLigneEditionRapp&)> F) {
    return [this, F] {
      const TLigneEditionRapp* l = LigneEnCours();
      return l ? F(*l) : std::string();
    };
  };
  Expression(detail, "QRDBTextPiece", champ([](const TLigneEditionRapp& l) { return l.Piece; }), GPiece, 0.5, LPiece);
  Expression(detail, "QRDBTextDate", champ([](const TLigneEditionRapp& l) { return DateToStr(l.Date); }), GDate, 0.5, LDate);
  Expression(detail, "QRDBTextLib", champ([](const TLigneEditionRapp& l) { return l.Lib; }), GLib, 0.5, LLib);
  Expression(detail, "QRDBTextCode", champ([](const TLigneEditionRapp& l) { return l.CodeAutre; }), GCode, 0.5, LCode);
  Expression(detail, "QRDBTextLibCode", champ([](const TLigneEditionRapp& l) { return l.LibAutre; }), GLibCode, 0.5,
             LLibCode);
  // A zero debit stays blank, and the credit column tests the debit too: a line of debit 0 and
  // credit 80 prints 80 on the right, and a line with both at zero prints its zero there.
  Expression(detail, "QRExprDebit", champ([](const TLigneEditionRapp& l) {
               return l.Debit != Currency() ? Montant(l.Debit) : std::string();
             }), GDebit, 0.5, LMontant, taDroite);
  Expression(detail, "QRExprCredit", champ([](const TLigneEditionRapp& l) {
               return l.Debit == Currency() ? Montant(l.Credit) : std::string();
             }), GCredit, 0.5, LMontant, taDroite);
  // The X needs both a reconciliation in progress and the line's own tick.
  Expression(detail, "QRExprMarque", champ([this](const TLigneEditionRapp& l) {
               return Edition.RappEnCours() && l.CocheRapp ? std::string("X") : std::string();
             }), GMarque, 0.5, 3);
  // Moves the running balance as well as choosing what prints, so it has to run once per row. An
  // "A" row is neither printed nor counted. The total shows up in the summary band, which prints
  // after the details.
  detail.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) {
    const TLigneEditionRapp* l = LigneEnCours();
    Imprimer = l != nullptr && l->TyLe != "A";
    if (Imprimer) FSoldeBq = Edition.SoldeApres(FSoldeBq, *l);
  };

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBand2");
  resume.Height = 12;
  Libelle(resume, "QRLabelSoldeTheorique", "Solde banque théorique", GLibCode, 1, LLibCode, taGauche, 8, fsGras);
  ColonnesSolde(resume, "QRExprSoldeTheorique", [this] { return FSoldeBq; }, 1);
  Libelle(resume, "QRLabelSoldeComptable", "Solde comptable", GLibCode, 6, LLibCode, taGauche, 8, fsGras);
  ColonnesSolde(resume, "QRExprSoldeComptable", [this] { return Edition.SoldeCompte; }, 6);

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pied.Height = 6;
  TQRLabel& cabinet = Libelle(pied, "QRLabelNomCabinet", "", 0, 1, 80);
  // "- " and the time, then the date.
  for (const auto& [nom, donnee, gauche, prefixe] : {std::tuple{"QRSysDataHeure", TQRSysDataType::qrsTime, 100.0, "- "},
                                                     std::tuple{"QRSysDataDate", TQRSysDataType::qrsDate, 125.0, ""}}) {
    // Time and date differ by kind, left edge and prefix. At 20 mm wide, the time ends at 120,
    // before the date starts at 125.
    auto& d = pied.Ajouter<TQRSysData>(nom);
    d.Data = donnee;
    d.Text = prefixe;
    d.Left = gauche, d.Top = 1, d.Width = 20, d.Height = 3.8;
    d.Font.Taille = 8;
  }
  AjouterNumeroPage(pied, LargeurPage);

  r.BeforePrint = [this, &dossier, &monnaie, &cabinet](TQuickRep&) {
    FIndex = 0;
    FSoldeBq = Edition.SoldeReleve();
    // These headings are not essential: if one cannot be read, the three are blanked together and
    // the report still prints, with no caption left over from an earlier print.
    try {
      dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
      monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
      cabinet.Caption = ContexteEdition().RaisonSocialeCabinet();
    } catch (const std::exception&) {
      dossier.Caption.clear();
      monnaie.Caption.clear();
      cabinet.Caption.clear();
    }
  };
}

TFormImpressionRappBanque& FormImpressionRappBanque() {
  CreerFiches().CreerFiche(gFormImpressionRappBanque);
  return *gFormImpressionRappBanque;
}

TIQRImpressionRappBanque::TIQRImpressionRappBanque(std::string Lib, bool IntegrerListe)
    : TIntegrationQR(std::move(Lib), IntegrerListe) {}

// Clears the former result first, so a refusal at any step leaves no pages and APrepare() false.
// Executer relies on that flag.
void TIQRImpressionRappBanque::Preparer() {
  FPages.clear();
  FPrepare = false;
  const TApprocheRapp approche = ApprocheRapprochement();
  std::string code;
  TDateTime date = 0;
  Currency solde;
  if (!ReleveEditionIntegreeRapp(approche, code, date, solde)) return;
  TFormImpressionRappBanque& f = FormImpressionRappBanque();
  // Set before AfficherFeuille, which copies it into the edition for the "Solde comptable" line.
  f.FSoldeCompte = SoldeComptableRapp(approche, code, date);
  FPrepare = f.AfficherFeuille(DateToStr(date), solde, code, diNeant);
}

// Renders from the shared form, so it should follow Preparer directly: another print through that
// form in between would replace the lines rendered here.
void TIQRImpressionRappBanque::Executer() {
  if (FPrepare) FPages = PagesQuickRep(QuickRep());
}

// Page numbers start at 1. A number out of range throws std::out_of_range; 0 does too, as -1
// becomes a huge index once cast.
std::shared_ptr<const IPageEnregistree> TIQRImpressionRappBanque::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQRImpressionRappBanque::TitreEdition() const { return "Edition du rapprochement de banque"; }

TQuickRep& TIQRImpressionRappBanque::QuickRep() { return FormImpressionRappBanque().QuickRepRappBanque(); }

}  // namespace kel
