// The consistency print, the pre-tax recap and their selection window (see F_SelectEditionControleTVA.h).
#include "vat/qt/F_SelectEditionControleTVA.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "vat/qt/EditionsPreparationTVA.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/controls/ControleTVA.h"

namespace kel {

using tvaqt::Q8;

namespace {

// Serves the amounts held as Currency. The rates and the theoretical VAT of the recap are cast to
// long double and formatted where they print, with the same ktcMonnetaire format, so a change of
// format has to be made in both places.
std::string TexteMontant(Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); }

std::string LigneMonnaie() {
  return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
}

// The header lines both prints share: dossier on the left, period on the right, title and currency centred.
void EnteteControleTVA(TQRCustomBand& Entete, TQRLabel*& Dossier, TQRLabel*& Periode, TQRLabel*& Titre,
                       TQRLabel*& Monnaie) {
  // The addresses of the new labels go back through the four references, because their captions
  // are set much later: the title in Preparer, the others in the report's BeforePrint. The widths
  // fill a 277 mm line: the period starts at 147 and is 130 wide, so it ends at 277.
  Dossier = &LibelleEditionTVA(Entete, "QRLabelDossier", 0, 2, 130, taGauche, false);
  Periode = &LibelleEditionTVA(Entete, "QRLabelPeriode", 147, 2, 130, taDroite, false);
  Titre = &LibelleEditionTVA(Entete, "QRLabelTitre", 0, 8, 277, taCentre, true);
  Monnaie = &LibelleEditionTVA(Entete, "QRLabelMonnaie", 0, 14, 277, taCentre, false);
}

// Columns of the consistency print (mm from the left margin): the account, the total, then 11 code columns.
constexpr double GaucheTotal = 40, LargeurColonne = 19.5, GaucheColonnes = 62.5;
// Column 0 starts at 62.5 mm, half a millimetre after the total (40 + 22 = 62), and column 10 at
// 62.5 + 10 × 19.5 = 257.5, so the last one ends at 277 like the centred title. Widening a column
// or adding one breaks that fit.
double GaucheColonne(size_t I) { return GaucheColonnes + LargeurColonne * static_cast<double>(I); }

}  // namespace

// ---- Consistency print --------------------------------------------------------------------------------------------

TFormEditionControleCoherenceTVA::TFormEditionControleCoherenceTVA(QWidget* Parent)
    : TEditionLignesTVA<TLigneCCTVAE>(Parent) {
  setObjectName("FormEditionControleCoherenceTVA");
  FctCode = "RTVA";
  GestionMilliard = true;
  // Construire sets FTitre and the other label pointers that Preparer and BeforePrint dereference,
  // so it has to run before either of them can be called.
  Construire();
  DefinirQuickRep(QuickRepCoherence);
}

TFormEditionControleCoherenceTVA::~TFormEditionControleCoherenceTVA() = default;

// Gives the print its data before each run. The rows and columns are moved in, so the print reads
// its own members and the caller's objects may go. FIndex at -1 stands before the first row.
void TFormEditionControleCoherenceTVA::Preparer(const std::string& Titre, bool Deductible, std::vector<TLigneCCTVAE> Lignes,
                                                TColonnesCoherenceTVA Colonnes) {
  QuickRepCoherence.ReportTitle = Titre;
  FTitre->Caption = Titre;
  FDeductible = Deductible;
  FLignes = std::move(Lignes);
  FColonnes = std::move(Colonnes);
  FIndex = -1;
}

void TFormEditionControleCoherenceTVA::Construire() {
  TQuickRep& r = QuickRepCoherence;
  r.Name = "QuickRepCoherence";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) {
    // A preview and then a print can run on the same prepared data, so the row position, the group
    // sums and the last group code all go back to their start here. Left as they were, the second
    // run would begin after the last row.
    FIndex = -1;
    FGroupe = {};
    FCodeGroupe.clear();
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
    FMonnaie->Caption = LigneMonnaie();
    FPeriode->Caption = LibellePeriodeTraitement();
  };
  ParcourirLignes(r);
  // Builds the expression of one detail cell, with the column number captured by value since the
  // expression outlives Construire. A cell whose fill flag is off prints as empty text, while a
  // filled cell worth zero still prints its amount. Index 11 is tested first and goes to
  // TotalRempli and Total, never to the 11-column arrays.
  const auto valeur = [this](size_t I) {  // I: a column, 11 the total
    return [this, I] {
      const TLigneCCTVAE* l = Ligne();
      if (l == nullptr || !(I == 11 ? l->TotalRempli : l->Remplies[I])) return std::string();
      return TexteMontant(I == 11 ? l->Total : l->Colonnes[I]);
    };
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  EnteteControleTVA(entete, FDossier, FPeriode, FTitre, FMonnaie);
  LibelleEditionTVA(entete, "QRLabelCompte", 0, 23, GaucheTotal, taGauche, true).Caption = "Compte";
  LibelleEditionTVA(entete, "QRLabelTotal", GaucheTotal, 23, 22, taDroite, true).Caption = "Total";
  // The 11 columns are laid out once, before any data exists, so codes and rates are looked up at
  // print time. With 3 codes loaded, columns 0 to 2 show them and columns 3 to 10 print empty
  // text.
  for (size_t i = 0; i < 11; ++i) {
    ExpressionEditionTVA(entete, Format("QRLabelCode%d", static_cast<int>(i)), GaucheColonne(i), 23, LargeurColonne, taDroite,
                         true)
        .Expression = [this, i] { return i < FColonnes.Codes.size() ? FColonnes.Codes[i] : std::string(); };
    ExpressionEditionTVA(entete, Format("QRLabelTaux%d", static_cast<int>(i)), GaucheColonne(i), 28, LargeurColonne, taDroite,
                         false)
        .Expression = [this, i] { return i < FColonnes.Taux.size() ? FColonnes.Taux[i] : std::string(); };
  }

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCCTVAE_CODE");
  // A new group starts when this text changes from one row to the next, so rows of the same Code
  // must follow one another. Scattered rows would repeat the title and split the subtotal.
  groupe.Expression = [this] {
    const TLigneCCTVAE* l = Ligne();
    return l == nullptr ? std::string() : l->Code;
  };
  auto& titreGroupe = ExpressionEditionTVA(groupe, "QRExprTitreGroupe", 0, 1, 120, taGauche, true);
  // The signs in the titles follow the second total of the summary, closing plus declared VAT
  // minus opening: "S" rows are added and "Z" rows are taken off. Rows of other codes get no
  // title.
  titreGroupe.Expression = [this] {
    const TLigneCCTVAE* l = Ligne();
    if (l == nullptr) return std::string();
    if (l->Code == "S") return std::string("SOLDE DE CLOTURE (+)");
    if (l->Code == "Z") return std::string("À NOUVEAU TVA ") + (FDeductible ? "DEDUCTIBLE" : "COLLECTEE") + " (-)";
    return std::string();
  };
  // The band keeps 1 mm when there is no title to print, against 7 mm for "S" and "Z". It also
  // clears the sums, which has to happen at the head of each group, before its first detail row is
  // added.
  groupe.BeforePrint = [this](TQRCustomBand& Bande, bool&) {
    const TLigneCCTVAE* l = Ligne();
    const bool titre = l != nullptr && (l->Code == "S" || l->Code == "Z");
    Bande.Height = titre ? 7 : 1;
    FGroupe = {};
  };

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& compte = ExpressionEditionTVA(detail, "QRDBTextCPT_CODE", 0, 0, GaucheTotal, taGauche, false);
  compte.Expression = [this] {
    const TLigneCCTVAE* l = Ligne();
    return l == nullptr ? std::string() : l->CptCode;
  };
  // An account code of 25 bytes or more drops to size 7 to fit the 40 mm column. Size 8 is set
  // again for shorter ones, because the same label serves every row and would otherwise stay
  // small.
  compte.OnPrint = [](TQRCustomLabel& Sender, std::string& Texte) {
    Sender.Font.Taille = Texte.size() >= 25 ? 7 : 8;
  };
  ExpressionEditionTVA(detail, "QRDBTextCCTVAE_MONTANT_TOTAL", GaucheTotal, 0, 22, taDroite, false).Expression = valeur(11);
  for (size_t i = 0; i < 11; ++i)
    ExpressionEditionTVA(detail, Format("QRDBTextCCTVAE_MONTANT_%d", static_cast<int>(i)), GaucheColonne(i), 0, LargeurColonne,
                         taDroite, false)
        .Expression = valeur(i);
  // Adds up the subtotals after the row has printed, so a row held back by the report does not
  // count. Slots 0 to 10 follow the code columns and slot 11 is the total. FCodeGroupe remembers
  // the kind of the last row printed, which the footer needs once the current row has already
  // moved on.
  detail.AfterPrint = [this](TQRCustomBand&, bool Imprimee) {
    const TLigneCCTVAE* l = Ligne();
    if (!Imprimee || l == nullptr) return;
    for (size_t i = 0; i < 11; ++i) FGroupe[i] += l->Colonnes[i];
    FGroupe[11] += l->Total;
    FCodeGroupe = l->Code;
  };

  // The group footer, for the closing and opening rows only; the declared VAT after the closing one.
  auto& piedGroupe = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedGroupe");
  piedGroupe.Height = 7;
  groupe.FooterBand = &piedGroupe;
  auto& sousTotal = ExpressionEditionTVA(piedGroupe, "QRExprSousTotal", 0, 1, GaucheTotal, taGauche, true);
  // Two captions are enough: the footer's BeforePrint lets through just "S" and "Z", so whatever
  // is not "S" here is the opening group.
  sousTotal.Expression = [this] {
    return FCodeGroupe == "S" ? std::string("SOUS TOTAL CLOTURE (+)") : std::string("SOUS TOTAL À NOUVEAU (-)");
  };
  ExpressionEditionTVA(piedGroupe, "QRExprSousTotalTotal", GaucheTotal, 1, 22, taDroite, true).Expression = [this] {
    return TexteMontant(FGroupe[11]);
  };
  // Columns without a code stay blank, even though FGroupe always has a value for them; otherwise
  // unused columns would print zeros.
  for (size_t i = 0; i < 11; ++i)
    ExpressionEditionTVA(piedGroupe, Format("QRExprSousTotal%d", static_cast<int>(i)), GaucheColonne(i), 1, LargeurColonne,
                         taDroite, true)
        .Expression = [this, i] { return i < FColonnes.Codes.size() ? TexteMontant(FGroupe[i]) : std::string(); };
  // A footer prints once the next group's row is read: it goes by the kind of the rows printed.
  piedGroupe.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FCodeGroupe == "S" || FCodeGroupe == "Z"; };
  auto& declaree = r.AjouterEnfant(piedGroupe, "QRBandTVADeclaree");
  declaree.Height = 7;
  LibelleEditionTVA(declaree, "QRLabelTVADeclaree", 0, 1, GaucheTotal, taGauche, true).Caption = "TVA déclarée (+)";
  // The declared amounts come ready-made from FColonnes, not from the sums gathered while
  // printing, so they do not depend on the rows that were printed.
  ExpressionEditionTVA(declaree, "QRExprTVADeclareeTotal", GaucheTotal, 1, 22, taDroite, true).Expression = [this] {
    return TexteMontant(FColonnes.TotalDeclaree);
  };
  for (size_t i = 0; i < 11; ++i)
    ExpressionEditionTVA(declaree, Format("QRExprTVADeclaree%d", static_cast<int>(i)), GaucheColonne(i), 1, LargeurColonne,
                         taDroite, true)
        .Expression = [this, i] {
      return i < FColonnes.Codes.size() ? TexteMontant(FColonnes.Declaree[i]) : std::string();
    };
  declaree.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FCodeGroupe == "S"; };

  // The totals and the comment after the last row.
  auto& totaux = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  totaux.Height = 16;
  // Adds one total block: a caption line, then the amounts 5 mm lower. The figures are named by
  // pointers to members so that they are read from FColonnes at print time, when Preparer has
  // filled it. The inner expressions capture those pointers by value because they outlive this
  // local lambda.
  const auto ligneTotal = [&](const char* Nom, double Haut, const char* Libelle,
                              std::array<Currency, 11> TColonnesCoherenceTVA::*Valeurs, Currency TColonnesCoherenceTVA::*Total) {
    LibelleEditionTVA(totaux, std::string(Nom) + "Libelle", 0, Haut, GaucheTotal + 22, taGauche, true).Caption = Libelle;
    for (size_t i = 0; i < 11; ++i)
      ExpressionEditionTVA(totaux, Format("%s%d", Nom, static_cast<int>(i)), GaucheColonne(i), Haut + 5, LargeurColonne,
                           taDroite, true)
          .Expression = [this, i, Valeurs] {
        return i < FColonnes.Codes.size() ? TexteMontant((FColonnes.*Valeurs)[i]) : std::string();
      };
    ExpressionEditionTVA(totaux, std::string(Nom) + "Total", GaucheTotal, Haut + 5, 22, taDroite, true).Expression =
        [this, Total] { return TexteMontant(FColonnes.*Total); };
  };
  // The height must cover both blocks below: the first has its caption at 1 and its amounts at 6,
  // the second its caption at 12 and its amounts at 17.
  totaux.Height = 24;
  ligneTotal("QRExprDifference", 1, "Différence TVA", &TColonnesCoherenceTVA::Difference,
             &TColonnesCoherenceTVA::TotalDifference);
  ligneTotal("QRExprCloture", 12, "Clôture + TVA déclarée - à nouveau", &TColonnesCoherenceTVA::Cloture,
             &TColonnesCoherenceTVA::TotalCloture);
  CommentaireEditionTVA(r, totaux, "QRBandCommentaire", [this] { return FColonnes.Commentaire; });
}

// ---- Pre-tax recap ------------------------------------------------------------------------------------------------

TFormEditionRecapHT::TFormEditionRecapHT(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionRecapHT");
  FctCode = "RTVA";
  Construire();
  DefinirQuickRep(QuickRepRecapHT);
}

TFormEditionRecapHT::~TFormEditionRecapHT() = default;

// The page has 12 code columns, so the code list is cut to 12; a list of 14 keeps its first 12.
// The cells test their index against FCodes.size() before reading the recap's arrays, which makes
// that size the number of columns in use. The rates need no cut, since the loops stop at 12.
void TFormEditionRecapHT::Preparer(const std::string& Titre, TRecapHT Recap, std::vector<std::string> Codes,
                                   std::vector<double> Taux) {
  QuickRepRecapHT.ReportTitle = Titre;
  FTitre->Caption = Titre;
  FRecap = std::move(Recap);
  FCodes = std::move(Codes);
  FTaux = std::move(Taux);
  if (FCodes.size() > 12) FCodes.resize(12);
  FIndex = -1;
}

void TFormEditionRecapHT::Construire() {
  // The account, 12 code columns, the total.
  constexpr double compte = 28, largeur = 18.5, total = 28;
  // Also places the total: gauche(0) is 28, just after the account, and gauche(12) is 28 + 12 ×
  // 18.5 = 250, the first free position after the last code column.
  const auto gauche = [](size_t I) { return compte + largeur * static_cast<double>(I); };
  TQuickRep& r = QuickRepRecapHT;
  r.Name = "QuickRepRecapHT";
  r.Page.Orientation = TQROrientation::poLandscape;
  r.PrintIfEmpty = false;
  r.BeforePrint = [this](TQuickRep&) {
    FIndex = -1;
    LibellesDossierEditionTVA(*FDossier, *FCabinet);
    FMonnaie->Caption = LigneMonnaie();
    FPeriode->Caption = "Exercice du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision());
  };
  // Moves on first and tests afterwards, which is why BeforePrint puts FIndex at -1. With 2 rows
  // the calls give 0 and 1 with Encore true, then 2 with Encore false, which ends the report.
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FRecap.Lignes.size();
  };
  // The current row, with the index held inside the list. Before the first row (-1) it gives row
  // 0, and after the last (2 for 2 rows) it gives row 1, so an expression evaluated outside the
  // detail never reads beyond the vector. An empty list gives null, which the callers test.
  const auto ligne = [this]() -> const TLigneRecapHT* {
    if (FRecap.Lignes.empty()) return nullptr;
    return &FRecap.Lignes[std::min(static_cast<size_t>(std::max(FIndex, 0L)), FRecap.Lignes.size() - 1)];
  };

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 34;
  EnteteControleTVA(entete, FDossier, FPeriode, FTitre, FMonnaie);
  LibelleEditionTVA(entete, "QRLabelCompte", 0, 23, compte, taGauche, true).Caption = "Compte";
  for (size_t i = 0; i < 12; ++i) {
    ExpressionEditionTVA(entete, Format("QRLabelCode%d", static_cast<int>(i)), gauche(i), 23, largeur, taDroite, true)
        .Expression = [this, i] { return i < FCodes.size() ? FCodes[i] : std::string(); };
    ExpressionEditionTVA(entete, Format("QRLabelTaux%d", static_cast<int>(i)), gauche(i), 28, largeur, taDroite, false)
        .Expression = [this, i] {
      // Both lists are checked because they are separate vectors: a code without a rate shows its
      // code with a blank underneath.
      return i < FCodes.size() && i < FTaux.size() ? KELFormater::Nombre(static_cast<long double>(FTaux[i]), ktcMonnetaire)
                                                   : std::string();
    };
  }
  LibelleEditionTVA(entete, "QRLabelTotal", gauche(12), 23, total, taDroite, true).Caption = "Total";

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  PiedEditionTVA(pied, FCabinet);

  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  // The lambda ligne is a local of Construire, so it is captured by value here and in the other
  // detail cells; a reference would dangle once the report prints.
  ExpressionEditionTVA(detail, "QRExprCompte", 0, 0, compte, taGauche, false).Expression = [ligne] {
    const TLigneRecapHT* l = ligne();
    return l == nullptr ? std::string() : l->CptCode;
  };
  for (size_t i = 0; i < 12; ++i)
    ExpressionEditionTVA(detail, Format("QRExprMontant%d", static_cast<int>(i)), gauche(i), 0, largeur, taDroite, false)
        .Expression = [this, ligne, i] {
      const TLigneRecapHT* l = ligne();
      // Unlike the consistency print, there is no fill flag here: under a code in use a zero
      // prints as an amount, and only columns beyond the codes stay blank.
      return l == nullptr || i >= FCodes.size() ? std::string() : TexteMontant(l->Colonnes[i]);
    };
  ExpressionEditionTVA(detail, "QRExprMontantTotal", gauche(12), 0, total, taDroite, false).Expression = [ligne] {
    const TLigneRecapHT* l = ligne();
    return l == nullptr ? std::string() : TexteMontant(l->Total);
  };

  // Two lines, pre-tax totals at 2 mm and theoretical VAT at 8 mm. Both come from the recap given
  // to Preparer; nothing is added up while printing.
  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  resume.Height = 14;
  LibelleEditionTVA(resume, "QRLabelTotalColonnes", 0, 2, compte, taGauche, true).Caption = "Total";
  LibelleEditionTVA(resume, "QRLabelTVATheorique", 0, 8, compte, taGauche, true).Caption = "TVA théorique ";
  for (size_t i = 0; i < 12; ++i) {
    ExpressionEditionTVA(resume, Format("QRExprTotal%d", static_cast<int>(i)), gauche(i), 2, largeur, taDroite, true)
        .Expression = [this, i] { return i < FCodes.size() ? TexteMontant(FRecap.TotalColonnes[i]) : std::string(); };
    ExpressionEditionTVA(resume, Format("QRExprTVATheorique%d", static_cast<int>(i)), gauche(i), 8, largeur, taDroite, true)
        .Expression = [this, i] {
      return i < FCodes.size() ? KELFormater::Nombre(static_cast<long double>(FRecap.TVATheorique[i]), ktcMonnetaire)
                               : std::string();
    };
  }
  ExpressionEditionTVA(resume, "QRExprTotalGeneral", gauche(12), 2, total, taDroite, true).Expression = [this] {
    return TexteMontant(FRecap.Total);
  };
  ExpressionEditionTVA(resume, "QRExprTotalTVATheorique", gauche(12), 8, total, taDroite, true).Expression = [this] {
    return KELFormater::Nombre(static_cast<long double>(FRecap.TotalTVATheorique), ktcMonnetaire);
  };
}

// ---- Selection window ---------------------------------------------------------------------------------------------

TFormSelectEditionControleTVA::TFormSelectEditionControleTVA(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectEditionControleTVA");
  auto* type = new QGroupBox("T.V.A.", this);
  type->setObjectName("RadioGroupTypeTVA");
  // The two radio buttons exclude each other because they share the group box as parent. Moving
  // one to another parent would let both be checked.
  RadioCollectee = new QRadioButton(QString::fromUtf8("Collectée"), type);
  RadioDeductible = new QRadioButton(QString::fromUtf8("Déductible"), type);
  RadioCollectee->setChecked(true);
  auto* types = new QHBoxLayout(type);
  types->addWidget(RadioCollectee);
  types->addWidget(RadioDeductible);
  const auto edit = [this](const char* Nom, int Tag) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    e->setProperty("Tag", Tag);
    return e;
  };
  EditTVADeb = edit("EditTVADeb", 1);
  EditTVAFin = edit("EditTVAFin", 2);
  BitBtnSelDeb = new QPushButton("...", this);
  BitBtnSelDeb->setObjectName("BitBtnSelDeb");
  BitBtnSelFin = new QPushButton("...", this);
  BitBtnSelFin->setObjectName("BitBtnSelFin");
  // Push buttons in a Qt dialog are auto-default and take the Enter key when they have the focus.
  // Turning that off here keeps Enter for the preview button.
  for (QPushButton* b : {BitBtnSelDeb, BitBtnSelFin}) b->setAutoDefault(false);
  CheckBoxTypeEdition = new QCheckBox(QString::fromUtf8("Détail de la base ventilée par taux de TVA"), this);
  CheckBoxTypeEdition->setObjectName("CheckBoxTypeEdition");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnApercu = new QPushButton(QString::fromUtf8("&Aperçu"), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  // The preview and print buttons start disabled; InitialiserBornesTVA enables them once it has
  // found at least one VAT code.
  BitBtnApercu->setEnabled(false);
  BoutonImprimer = new TBoutonImprimer(this);
  BoutonImprimer->setObjectName("BoutonImprimer");
  BoutonImprimer->setText("&Imprimer...");
  BoutonImprimer->setEnabled(false);

  auto* bornes = new QGridLayout;
  bornes->addWidget(new QLabel(QString::fromUtf8("Code TVA début"), this), 0, 0);
  bornes->addWidget(EditTVADeb, 0, 1);
  bornes->addWidget(BitBtnSelDeb, 0, 2);
  bornes->addWidget(new QLabel("Code TVA fin", this), 1, 0);
  bornes->addWidget(EditTVAFin, 1, 1);
  bornes->addWidget(BitBtnSelFin, 1, 2);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnApercu);
  boutons->addWidget(BoutonImprimer);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(type);
  principal->addLayout(bornes);
  principal->addWidget(CheckBoxTypeEdition);
  principal->addLayout(boutons);

  connect(BitBtnSelDeb, &QPushButton::clicked, this, [this] { Choisir(*EditTVADeb); });
  connect(BitBtnSelFin, &QPushButton::clicked, this, [this] { Choisir(*EditTVAFin); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] { tvaqt::Executer([this] { LancerEdition(4); }); });
  BoutonImprimer->AvantImpression = [this](TBoutonImprimer&, bool& Imprimer) {
    // Printing is refused first and allowed only when LancerEdition(1) returns true, by which time
    // it has also given the button its report. If the call does not reach its end, the answer
    // stays no.
    Imprimer = false;
    tvaqt::Executer([this, &Imprimer] { Imprimer = LancerEdition(1); });
  };
  ApresCreation();
}

TFormSelectEditionControleTVA::~TFormSelectEditionControleTVA() = default;

void TFormSelectEditionControleTVA::Choisir(QLineEdit& Edit) {
  tvaqt::Executer([&Edit] {
    const std::string code = tvaqt::ChoisirDansRequete(
        "SELECT TVA_CODE, TVA_LIB FROM TVA WHERE TVA_CODE <> 'NON_AFFECTE' ORDER BY TVA_CODE", "TVA_CODE", "Sélection",
        Edit.text().toStdString(), {{"TVA_CODE", "Code TVA"}, {"TVA_LIB", "Libellé"}});
    // An empty answer leaves the bound as it was, so closing the list without a choice does not
    // wipe what was typed.
    if (!code.empty()) Edit.setText(Q8(Trim(code)));
  });
}

// Sets the bounds to the whole range of codes, replacing anything typed. With codes A1, B2 and C3
// the bounds become A1 and C3.
void TFormSelectEditionControleTVA::InitialiserBornesTVA() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT MIN(TVA_CODE), MAX(TVA_CODE) FROM TVA WHERE TVA_CODE <> 'NON_AFFECTE'");
  q->First();
  // MIN and MAX over no rows still return one row, holding nulls, so testing Eof alone would not
  // detect an empty VAT table. In that case the bounds are emptied and both buttons disabled.
  const bool codes = !q->Eof() && !q->Fields()[0]->IsNull();
  EditTVADeb->setText(codes ? Q8(Trim(q->Fields()[0]->AsString())) : QString());
  EditTVAFin->setText(codes ? Q8(Trim(q->Fields()[1]->AsString())) : QString());
  BitBtnApercu->setEnabled(codes);
  BoutonImprimer->setEnabled(codes);
}

void TFormSelectEditionControleTVA::AfficherFeuille(TTypeEditionCtrlTVA Type) {
  // Kept before anything else because LancerEdition reads it to decide which of the two prints to
  // load and show.
  FEditionCtrlTVA = Type;
  const bool recap = Type == TTypeEditionCtrlTVA::tectHT;
  setWindowTitle(QString::fromUtf8(recap ? "Edition du tableau récapitulatif des HT" : "Edition du contrôle de cohérence de TVA"));
  // The breakdown by rate is read only when the consistency print is loaded, so the box is hidden
  // for the recap and the window made shorter.
  CheckBoxTypeEdition->setVisible(!recap);
  resize(width(), recap ? 180 : 205);
  // The balance is created once per display, before the window opens. LancerEdition does not
  // create it again, so launching several prints from the open window works on the balance made
  // here.
  tvaqt::Executer([this] {
    CreerBalanceControleTVA();
    InitialiserBornesTVA();
  });
  ExecuterModal(*this);
}

// Loads the chosen print and acts on Mode: 1 hands the report to the print button, 4 shows a modal
// preview, and 0 first resets the bounds to all codes and only loads. The result tells whether
// there were rows.
bool TFormSelectEditionControleTVA::LancerEdition(int Mode) {
  if (Mode == 0) InitialiserBornesTVA();
  const bool deductible = Deductible();
  EditionTitre = deductible ? "T.V.A. déductible" : "T.V.A. collectée";
  const std::string deb = EditTVADeb->text().toStdString(), fin = EditTVAFin->text().toStdString();
  bool lignes = false;
  if (FEditionCtrlTVA == TTypeEditionCtrlTVA::tectHT) {
    TBasesRecapHT b = ChargerBasesRecapHT(deductible, deb, fin);
    lignes = !b.Bases.empty();
    // The recap is computed in its own statement because it reads the codes and rates that the
    // next line moves away.
    TRecapHT recap = CalculerRecapHT(b.Bases, b.Codes, b.Taux);
    FRecap.Preparer("Bases H.T. : " + EditionTitre, std::move(recap), std::move(b.Codes), std::move(b.Taux));
  } else {
    TChargementCoherenceTVA c =
        ChargerCoherenceTVA(deductible, deb, fin, CheckBoxTypeEdition->isChecked(), FEviterEcrInv, Mode == 0);
    lignes = !c.Lignes.empty();
    // The columns are worked out from the loaded rows, so this must come before Preparer takes
    // those rows over. The emptiness test above is made early for the same reason.
    TColonnesCoherenceTVA colonnes = CalculerColonnesCoherenceTVA(deductible, deb, fin, FEviterEcrInv, c.Lignes);
    FCoherence.Preparer("Contrôle de cohérence : " + EditionTitre, deductible, std::move(c.Lignes), std::move(colonnes));
  }
  if (!lignes) {
    // In mode 0 the absence of rows is reported by the return value alone, without a message box.
    if (Mode != 0) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères !", mtInformation, mbOKSeul);
    return false;
  }
  if (Mode == 1) BoutonImprimer->QuickReport = &Rapport();
  else if (Mode == 4) {
    if (FEditionCtrlTVA == TTypeEditionCtrlTVA::tectHT) FRecap.PrevisualiserModal();
    else FCoherence.PrevisualiserModal();
  }
  return true;
}

void LancerSelectionEditionControleTVA(QWidget* Parent, bool Deductible, bool Recap) {
  // The window can live on the stack because AfficherFeuille runs it modally and returns once it
  // is closed. The side and FEviterEcrInv are set before that call, as any print launched from the
  // window reads them.
  TFormSelectEditionControleTVA selection(Parent);
  (Deductible ? selection.RadioDeductible : selection.RadioCollectee)->setChecked(true);
  selection.FEviterEcrInv = TControleTVA::AfficherEcrInv();
  selection.AfficherFeuille(Recap ? TTypeEditionCtrlTVA::tectHT : TTypeEditionCtrlTVA::tectCoherence);
}

}  // namespace kel
