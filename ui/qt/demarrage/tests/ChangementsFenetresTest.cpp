// The year-end windows given a change as a user gives it: a value typed into one of their fields (an edit, a grid
// cell, a check box), then the window left by each way that cancels (the cancel button, Escape, the title bar, the
// question of the window answered "Non"): no table of the dossier's bases changes. The same change left by the way
// that saves: the row stored holds it, and the window opened again on the same dossier shows it and, left unchanged,
// stores nothing more. One row of the table a window and a field; the rows run one after the other on the same
// dossier, each filling what its window reads.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/demarrage/tests/FermeturesFenetres.h"
#include "ui/qt/demarrage/tests/TableFermetures.h"
#include "yearend/bankcharges/qt/F_AsAgiosAPayer.h"
#include "yearend/cet/qt/F_CETParam.h"
#include "yearend/cet/qt/F_ParamCetTaxeAdd.h"
#include "yearend/corporatetax/qt/F_ISCalcul_IS.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/doubtful/qt/F_AsListeDouteux.h"
#include "yearend/doubtful/qt/F_GestionCreancesParamCompte.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/financialcharges/qt/F_AsFraisFinancier.h"
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"
#include "yearend/holdings/qt/F_VMP.h"
#include "yearend/holdings/qt/F_ValeurMobilierePlacement.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "yearend/leasing/qt/F_AsCreditBailParamCompte.h"
#include "yearend/loans/qt/F_EmpruntParamCompte.h"
#include "yearend/mixedcharges/qt/F_TCTransfertCharges.h"
#include "yearend/partners/qt/F_AR_AffectationResultat.h"
#include "yearend/partners/qt/F_AR_Parametrage.h"
#include "yearend/partners/qt/F_ASCapitalSocial.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_DistribDividendeDetail.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/CSS_ContribSocialeSolidarite.h"
#include "yearend/payrolltax/qt/CSS_Parametrage.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/FC_FormationContinue.h"
#include "yearend/payrolltax/qt/FC_Parametrage.h"
#include "yearend/payrolltax/qt/F_TSAs.h"
#include "yearend/payrolltax/qt/F_TSParam.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/qt/TGAPParametrage.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/periodic/qt/F_AsListeCharge.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"
#include "yearend/spreadings/qt/F_AboRepartMasque.h"
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"
#include "yearend/spreadings/qt/F_EditionAboRepart.h"
#include "yearend/spreadings/qt/F_SaisieAboRepart.h"
#include "yearend/tic/qt/F_AsTIC.h"
#include "yearend/tvvi/qt/F_AsTVVISaisie.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"

namespace kel::changements {
namespace {

using namespace fermetures;

// A way out of the window, and the question it asks, if any, with the answer given.
struct TSortieFenetre {
  TSortie Sortie;
  const char* Bouton = nullptr;    // the caption of the button clicked
  const char* Question = nullptr;  // the question the window asks then
  int Reponse = mrNo;
  const char* Avant = nullptr;  // a button clicked first, in the same window
};

std::string NomSortie(const TSortieFenetre& S) {
  const std::string avant = S.Avant ? std::string("bouton ") + S.Avant + " puis " : std::string();
  if (S.Sortie == TSortie::Bouton) return avant + "bouton " + S.Bouton;
  return avant + (S.Sortie == TSortie::Echap ? "Echap" : "barre de titre");
}

const TSortieFenetre Echap{TSortie::Echap};
// For a window whose change is saved by no way out of its own.
const TSortieFenetre PasDEnregistrement{TSortie::Bouton};
const TSortieFenetre BarreDeTitre{TSortie::BarreDeTitre};
TSortieFenetre Bouton(const char* Libelle) { return {TSortie::Bouton, Libelle}; }

struct TLigneChangement {
  const char* Fenetre;
  // The field's object name; "Parent/Enfant" for a field named inside a named box.
  const char* Champ;
  // For a grid, the cell typed into; for a choice among buttons, the number of the one clicked.
  int Ligne = -1, Colonne = -1;
  // The keys typed over the field's text; for a check box or a ticked grid cell, null: it is clicked; " " on a
  // list's line: the space bar ticks it; for a list of choices, the item the arrow keys go to.
  const char* Tape;
  // What the field shows once the window is opened again: its text, or "1"/"0" for a box.
  const char* Montre;
  std::function<void()> Remplir;
  std::function<void()> Ouvrir;
  // The stored value after saving: a query on the row's base and its single row.
  const char* Requete;
  const char* Stocke;
  std::vector<TSortieFenetre> Annulations;
  TSortieFenetre Enregistrement;
  const char* Base = "DB_D_REVISION";
  // Set for a window that makes the dossier's row of its settings on its first showing, as its rules say: it is
  // shown and left once unchanged before the tables are read.
  bool LigneALaPremiereOuverture = false;
};

// The window's field by its object name (a choice's button by its group's name and its number), the tab holding it
// brought to the front as the user clicks it.
QWidget* Champ(QWidget* Fenetre, const std::string& Nom, int Ligne) {
  QWidget* w = Fenetre;
  size_t debut = 0;
  while (w != nullptr && debut <= Nom.size()) {
    const size_t fin = Nom.find('/', debut);
    const std::string partie = Nom.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    QWidget* enfant = w->findChild<QWidget*>(QString::fromStdString(partie));
    // A choice among buttons named by its group: the button of the row's number.
    if (enfant == nullptr && fin == std::string::npos)
      if (auto* groupe = w->findChild<QButtonGroup*>(QString::fromStdString(partie))) enfant = groupe->button(Ligne);
    w = enfant;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  for (QWidget* p = w; p != nullptr && p != Fenetre; p = p->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget()))
      if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(p);
  return w;
}

// Keys typed one by one, an accented letter as the keyboard gives it: a key event carrying its text.
void Taper(QWidget* W, const char* Texte) {
  for (const QChar c : QString::fromUtf8(Texte)) {
    if (c.unicode() < 128) QTest::keyClick(W, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, W, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Focus given to an edit and its text replaced by keys, then left by Tab.
void TaperDans(QWidget* Edit, const char* Texte) {
  Edit->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(Edit, Qt::Key_A, Qt::ControlModifier);
  Taper(Edit, Texte);
  QTest::keyClick(Edit, Qt::Key_Tab);
}

void Changer(QWidget* Fenetre, const TLigneChangement& L) {
  QWidget* c = Champ(Fenetre, L.Champ, L.Ligne);
  ASSERT_NE(c, nullptr) << "pas de zone " << L.Champ;
  ASSERT_TRUE(c->isVisible()) << L.Champ;
  if (auto* vue = qobject_cast<QAbstractItemView*>(c)) {
    const QModelIndex i = vue->model()->index(L.Ligne, L.Colonne);
    ASSERT_TRUE(i.isValid()) << L.Ligne << "," << L.Colonne;
    vue->scrollTo(i);
    if (L.Tape != nullptr && std::string(L.Tape) == " ") {
      // A list's line ticked by the space bar, as the list's rules give it.
      QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
      QTest::keyClick(vue, Qt::Key_Space);
      return;
    }
    if (L.Tape == nullptr) {
      // A ticked cell: clicked on its box.
      QStyleOptionViewItem o;
      o.initFrom(vue->viewport());
      o.rect = vue->visualRect(i);
      o.features |= QStyleOptionViewItem::HasCheckIndicator;
      const QRect boite = vue->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, vue);
      QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, boite.center());
      return;
    }
    // The cell clicked, then opened by F2, else by a double click: a grid whose double click chooses from a list
    // edits on F2.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
    QTest::keyClick(vue, Qt::Key_F2);
    if (QApplication::focusWidget() == vue) QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
    QWidget* editeur = QApplication::focusWidget();
    ASSERT_TRUE(editeur != nullptr && editeur != vue) << "la cellule ne s'édite pas";
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    Taper(editeur, L.Tape);
    // Left by Tab, which commits the cell and moves to the next one.
    QTest::keyClick(editeur, Qt::Key_Tab);
  } else if (auto* coche = qobject_cast<QAbstractButton*>(c)) {
    // Clicked on its box, as the user clicks it: a box stretched by its layout takes no click past its text.
    QStyleOptionButton o;
    o.initFrom(coche);
    const bool rond = qobject_cast<QRadioButton*>(coche) != nullptr;
    const QRect boite = coche->style()->subElementRect(rond ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, coche);
    QTest::mouseClick(coche, Qt::LeftButton, {}, boite.center());
  } else if (auto* liste = qobject_cast<QComboBox*>(c); liste != nullptr && !liste->isEditable()) {
    // A list without text of its own: its item chosen by the arrow keys, from the top.
    liste->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(liste, Qt::Key_Home);
    for (int n = 0; n < liste->count() && liste->currentText() != QString::fromUtf8(L.Tape); ++n) QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->currentText().toStdString(), L.Tape);
    QTest::keyClick(liste, Qt::Key_Tab);
  } else if (auto* texte = qobject_cast<QPlainTextEdit*>(c)) {
    // Tab is a character of a text box: the text stays as typed until the window leaves.
    texte->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(texte, Qt::Key_A, Qt::ControlModifier);
    Taper(texte, L.Tape);
  } else {
    TaperDans(c, L.Tape);
  }
}

std::string Montre(QWidget* Fenetre, const TLigneChangement& L) {
  QWidget* c = Champ(Fenetre, L.Champ, L.Ligne);
  if (c == nullptr) return "(pas de zone)";
  if (auto* vue = qobject_cast<QAbstractItemView*>(c)) {
    const QModelIndex i = vue->model()->index(L.Ligne, L.Colonne);
    if (L.Tape == nullptr) return i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "1" : "0";
    // A line's mark shown by an icon alone.
    if (i.data().toString().isEmpty() && !i.data(Qt::DecorationRole).value<QIcon>().isNull()) return "(icône)";
    return i.data().toString().toStdString();
  }
  if (auto* coche = qobject_cast<QAbstractButton*>(c)) return coche->isChecked() ? "1" : "0";
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().toStdString();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) return s->text().toStdString();
  if (auto* t = qobject_cast<QPlainTextEdit*>(c)) return t->toPlainText().toStdString();
  if (auto* l = qobject_cast<QComboBox*>(c)) return l->currentText().toStdString();
  return "(zone inconnue)";
}

void Cliquer(QWidget* Fenetre, const char* Libelle) {
  QPushButton* b = nullptr;
  for (QPushButton* p : Fenetre->findChildren<QPushButton*>())
    if (!b && p->text() == QString::fromUtf8(Libelle) && p->isVisible()) b = p;
  ASSERT_NE(b, nullptr) << Libelle;
  QTest::mouseClick(b, Qt::LeftButton);
}

void Sortir(QWidget* Fenetre, const TSortieFenetre& S) {
  if (S.Avant) {
    Cliquer(Fenetre, S.Avant);
    if (::testing::Test::HasFatalFailure()) return;
  }
  if (S.Sortie == TSortie::Bouton) {
    Cliquer(Fenetre, S.Bouton);
  } else if (S.Sortie == TSortie::Echap) {
    // Pressed where the focus is, as the user presses it.
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f != nullptr && Fenetre->isAncestorOf(f) ? f : Fenetre, Qt::Key_Escape);
  } else {
    Fenetre->close();
  }
}

// A window that refuses its way out is a fault of its own; closed past its rules, the table goes on.
void FermerSiOuverte(QWidget* Fenetre) {
  auto* d = qobject_cast<QDialog*>(Fenetre);
  if (d != nullptr && Fenetre->isVisible()) {
    ADD_FAILURE() << "fenêtre restée ouverte";
    d->QDialog::done(mrCancel);
  }
}

// A window shown modally as the program shows it.
template <typename T> void Modal() {
  T f;
  ExecuterModal(f);
}

void OuvrirDas2() {
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  s.ShowModal();
}

void OuvrirAbonnement() {
  TFormAboRepartMasque m;
  TFormAboRepart_GenEcr g;
  TFormEditionAboSuiviEcr e;
  TFormSaisieAboRepart f(m, g, e);
  f.AfficherFeuille("LOC", true);
}

bool AucuneEcriture(const TCellule&) { return false; }

const char* const QuestionEcriture = "Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?";

const char* const QuestionCapital = "Des modifications ont été apportées.\r\nVoulez-vous créer les données extracomptables ?";

const std::vector<TLigneChangement>& Changements() {
  const std::vector<TSortieFenetre> annuler = {Bouton("A&nnuler"), Echap, BarreDeTitre};
  // The settings windows that store what they show by every way out, as their rules say: none cancels.
  const std::vector<TSortieFenetre> aucune;
  static const std::vector<TLigneChangement> c = {
      {"TFormAsChargeParamCompte", "EditLibelleCPC_CAP", -1, -1, "Loyers à payer", "Loyers à payer", ParametresRevision,
       [] { TFormAsChargeParamCompte().ShowModal(); }, "SELECT CPC_CAP_LIB FROM CHARGE_PARAM_COMPTE", "Loyers à payer", annuler,
       Bouton("&OK")},
      {"TFormAsChargeParamCompte", "ComboNiveauDossier", -1, -1, "Détaillées", "Détaillées", ParametresRevision,
       [] { TFormAsChargeParamCompte().ShowModal(); }, "SELECT CPC_TYPE_GEN_ECR FROM CHARGE_PARAM_COMPTE", "1", annuler, Bouton("&OK")},
      {"TFormGestionCreancesParamCompte", "EditCompte1", -1, -1, "41610000", "41610000", ParametresRevision,
       [] { TFormGestionCreancesParamCompte().ShowModal(); }, "SELECT CPC_CLIENT_DOUTEUX FROM CREANCE_PARAM_COMPTE", "4161",
       annuler, Bouton("&OK")},
      {"TFormAsFactureEtAvoirParamCompte", "EditCompte1", -1, -1, "41810000", "41810000", ParametresRevision,
       [] { TFormAsFactureEtAvoirParamCompte().ShowModal(); }, "SELECT FPC_TTC_AV_ETABLIR FROM FAC_PARAM_COMPTE", "4181", annuler,
       Bouton("&OK")},
      {"TFormAsParamTvts", "GroupBoxTVTS_PARAM_CHARGE/EditCompte", -1, -1, "63510000", "63510000", ParametresRevision,
       [] { TFormAsParamTvts().ShowModal(); }, "SELECT TVTS_PARAM_CHARGE FROM TVTS_PARAM", "6351", annuler, Bouton("&OK")},
      {"TFormAsParamTgap", "GroupBoxTGAP_PARAM_CHARGE/EditCompte", -1, -1, "63580000", "63580000", ParametresRevision,
       [] { Modal<TFormAsParamTgap>(); }, "SELECT TGAP_PARAM_CHARGE FROM TGAP_PARAM", "6358", annuler, Bouton("&OK")},
      {"TFormAsEmpruntParamCompte", "GroupBoxEPC_EMP_ETAB_CREDIT/EditCompte", -1, -1, "16410000", "16410000", ParametresRevision,
       [] { TFormAsEmpruntParamCompte().ShowModal(); }, "SELECT EPC_EMP_ETAB_CREDIT FROM EMPRUNT_PARAM_COMPTE", "1641", annuler,
       Bouton("&OK")},
      {"TFormAsTICParam", "CheckBoxGaz", -1, -1, nullptr, "1", ParametresRevision, [] { TFormAsTICParam().ShowModal(); },
       "SELECT TIC_PARAM_PERI_GAZ FROM TIC_PARAM", "True", {Bouton("&Annuler"), Echap, BarreDeTitre}, Bouton("&Ok")},
      {"TFormAsTVVIParam", "GroupBoxCharge/EditCompte", -1, -1, "63540000", "63540000", ParametresRevision,
       [] { TFormAsTVVIParam().ShowModal(); }, "SELECT TVVI_PARAM_CHARGE FROM TVVI_PARAM", "6354", {Bouton("&Annuler"), Echap, BarreDeTitre},
       Bouton("&Ok")},
      {"TFormAsAgiosAPayerParam", "BoxAPayer/EditCompte", -1, -1, "51860000", "51860000", ParametresRevision,
       [] { Modal<TFormAsAgiosAPayerParam>(); }, "SELECT AGIOS_PARAM_APAYER FROM AGIOS_PARAM", "5186",
       {Bouton("&Fermer"), Echap, BarreDeTitre}, Bouton("&OK")},
      {"TFormAsFraisFinancierParam", "Racines0", -1, -1, "4551", "4551", ParametresRevision,
       [] { TFormAsFraisFinancierParam().AfficherFeuille(); }, "SELECT FRAISFI_EXPL_RAC FROM FRAISFI_PARAM", "4551",
       {Bouton("&Annuler"), Echap, BarreDeTitre}, Bouton("&OK")},
      {"TFormAsCreditBailParamCompte", "GroupBoxCBP_ASSUR/EditCompte", -1, -1, "61640000", "61640000", ParametresRevision,
       [] { TFormAsCreditBailParamCompte::AfficherFeuille(tfCreditBail); }, "SELECT CBP_ASSUR FROM CB_PARAM_COMPTE", "6164", annuler,
       Bouton("&OK")},
      {"TFormAsEmpruntParamCompte", "RadioNon", -1, -1, nullptr, "1", ParametresRevision, [] { TFormAsEmpruntParamCompte().ShowModal(); },
       "SELECT EPC_UTIL_CPT_EMP FROM EMPRUNT_PARAM_COMPTE", "False", annuler, Bouton("&OK")},
      {"TFormICCParamGeneral", "EditCap", -1, -1, "1013", "1013", ParametresRevision, [] { Modal<TFormICCParamGeneral>(); },
       "SELECT ICC_PARAM_CAP FROM ICC_PARAM", "1013", {Bouton("&Fermer"), Echap, BarreDeTitre}, Bouton("&Ok"), "DB_D_REVISION", true},
      {"TFormAsDas2Param", "RadioGroupPeriode", 1, -1, nullptr, "1", ParametresRevision, [] { TFormAsDas2Param().ShowModal(); },
       "SELECT DAS2_PARAM_TYP FROM DAS2_PARAM", "1", aucune, Bouton("&Fermer")},
      {"TFormISParamCompte", "GroupBoxChoixImpSociete/EditCompte", -1, -1, "69510000", "69510000", ParametresRevision,
       [] { Modal<TFormISParamCompte>(); }, "SELECT CPT_IS FROM CALCUL_IMPOT", "6951", aucune, Bouton("&Fermer")},
      {"TFormAR_Parametrage", "GroupBoxRanDeb/EditCompte", -1, -1, "11950000", "11950000", ParametresRevision,
       [] { Modal<TFormAR_Parametrage>(); }, "SELECT AR_RAN_DEB FROM AR_PARAM", "1195", aucune, Bouton("&Fermer")},
      {"TFormCSS_Parametrage", "GroupBoxChoixCptCharge/EditCompte", -1, -1, "63780000", "63780000", ParametresRevision,
       [] { Modal<TFormCSS_Parametrage>(); }, "SELECT CSSP_CPT_CHG FROM CSS_PARAM", "6378", aucune, Bouton("&Fermer")},
      {"TFormTAParametrage", "GroupBoxTAP_CHG_TP/EditCompte", -1, -1, "63120000", "63120000", ParametresRevision,
       [] { Modal<TFormTAParametrage>(); }, "SELECT TAP_CHG_TP FROM TA_PARAM", "6312", aucune, Bouton("&Fermer")},
      {"TFormFC_Parametrage", "GroupBoxChoixCptChTP/EditCompte", -1, -1, "63330000", "63330000", ParametresRevision,
       [] { Modal<TFormFC_Parametrage>(); }, "SELECT FCP_CHG_TP FROM FC_PARAM", "6333", aucune, Bouton("&Fermer")},
      {"TFormPECP_Parametrage", "GroupBoxPEC_CHG_NON_SUB/EditCompte", -1, -1, "63340000", "63340000", ParametresRevision,
       [] { Modal<TFormPECP_Parametrage>(); }, "SELECT PEC_CHG_NON_SUB FROM PEC_PARAM", "6334", aucune, Bouton("&Fermer")},
      {"TFormTCParametrage", "EditCptExp", -1, -1, "10850000", "10850000", ParametresRevision, [] { TFormTCParametrage().ShowModal(); },
       "SELECT TCP_CPT_EXP FROM TC_PARAM", "1085", aucune, Bouton("&Fermer")},
      {"TFormCETParam", "GroupBoxCET_PARAM_IMPOT_TP/EditCompte", -1, -1, "63510000", "63510000", ParametresCET,
       [] { TFormCETParam().ShowModal(); }, "SELECT CET_PARAM_IMPOT_TP FROM CET_PARAM", "6351", aucune, Bouton("&Fermer")},
      // The share capital's figures are stored only as the extra-accounting values the closing question offers to
      // make: "Non" leaves without them. "Oui" makes them through the generation's preview, not a way out of its own.
      {"TFormASCapitalSocial", "EditNbEmises", -1, -1, "100", "100,00", ParametresRevision, [] { TFormASCapitalSocial().AfficherFeuille(); },
       "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SCA21'", "100",
       {{TSortie::Bouton, "&Fermer", QuestionCapital, mrNo}, {TSortie::Echap, nullptr, QuestionCapital, mrNo},
        {TSortie::BarreDeTitre, nullptr, QuestionCapital, mrNo}},
       PasDEnregistrement, "DB_D_COMPTA"},
      // The doubtful customers' filter on revised accounts is a view of the list, stored nowhere.
      {"TFormAsListeDouteux", "CheckEviter", -1, -1, nullptr, "0", Creances, [] { TFormAsListeDouteux().AfficherFeuille("", false); }, "",
       "", {Bouton("&Fermer"), Echap, BarreDeTitre}, PasDEnregistrement},
      // The TIC's periodicity chooses the periods shown; it is stored by the declaration's generation only.
      {"TFormAsTIC", "ComboBoxPeriodicite", -1, -1, "Annuelle", "", ParametresRevision, [] { TFormAsTIC().AfficherFeuille(); }, "", "",
       {Bouton("&Fermer"), Echap, BarreDeTitre}, PasDEnregistrement},
      // The vehicle records: "A&nnuler" drops the record's pending change, the closing then stores the record as it was.
      // Tab from the make leaves the genre, which gives the car without a first registration date its WLTP flag false,
      // as the record's rules say; the car shown again is not asked about the flag it cannot have.
      {"TFormAsSaisieTvts", "DBEditTVTS_MARQUE", -1, -1, "Renault", "Renault", Vehicules, [] { TFormAsSaisieTvts().AfficherFeuille(); },
       "SELECT TVTS_MARQUE FROM TVTS WHERE TVTS_CODE = 1", "Renault",
       {{TSortie::Bouton, "&Valider", nullptr, mrNo, "A&nnuler"}, {TSortie::Echap, nullptr, nullptr, mrNo, "A&nnuler"}},
       Bouton("&Valider")},
      {"TFormAsSaisieTsvr", "DBEditTVTS_MARQUE", -1, -1, "Volvo", "Volvo", Vehicules, [] { TFormAsSaisieTsvr().AfficherFeuille(); },
       "SELECT TVTS_MARQUE FROM TVTS WHERE TVTS_CODE = 2", "Volvo",
       {{TSortie::Bouton, "&Valider", nullptr, mrNo, "A&nnuler"}, {TSortie::Echap, nullptr, nullptr, mrNo, "A&nnuler"}},
       Bouton("&Valider")},
      // The windows that store each change as it is made, or on every closing: none cancels.
      {"TFormAsDas2Saisie", "EditAvantage", -1, -1, "45", "45,00",
       [] {
         Honoraires();
         Rev("UPDATE DAS2 SET DAS2_AN_NAT = \"T\", DAS2_AN_MT = 30 WHERE TIER_CODE = 2");
       },
       OuvrirDas2, "SELECT DAS2_AN_MT FROM DAS2 WHERE TIER_CODE = 2", "45", aucune, Bouton("&Fermer")},
      {"TFormValeurMobilierePlacement", "EditLibelle", -1, -1, "Actions Kel", "Actions Kel", Titres,
       [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }, "SELECT VMP_LIB FROM VMP WHERE VMP_CODE = 2", "Actions Kel",
       aucune, Bouton("&Fermer")},
      // A line stored proposes its unit price, 10, as the latest price of 8 of the same date: kept.
      {"TFormValeurMobilierePlacement", "DBGridVMP", 0, 1, "Achat initial", "Achat initial", Titres,
       [] { TFormValeurMobilierePlacement().AfficherFeuille("ACTIONS", 2); }, "SELECT LGN_VMP_LIB FROM LIGNE_VMP WHERE VMP_CODE = 2",
       "Achat initial", aucune, {TSortie::Bouton, "&Fermer", "Voulez-vous mettre à jour le cours ?", mrNo}},
      {"TFormAssocie", "EditMonnaieNbParts", -1, -1, "250", "250,00", Affectation, [] { TFormAssocie().AfficherFeuille(); },
       "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SNBACTIONS'", "250", aucune, Bouton("&Fermer"), "DB_D_COMPTA"},
      {"TFormTCSaisieTransfertCharges", "EditPourcentage", -1, -1, "40", "40,00", ChargesMixtes,
       [] { TFormTCSaisieTransfertCharges().AfficherFeuille(ChargeMixte, {ChargeMixte}, "Modification des charges mixtes"); },
       "SELECT TC_POURCENTAGE FROM TRANSFERT_CHARGE", "40", aucune, Bouton("&Fermer")},
      // The computation is stored with what it shows on every closing.
      {"TFormISCalcul_IS", "EditMonnaieAbattement", -1, -1, "1500", "1 500", CalculImpot,
       [] {
         TFormISCalcul_IS f;
         f.FMontantXN = Currency::DepuisEntier(100000);
         ExecuterModal(f);
       },
       "SELECT CALC_ABAT FROM CALCUL_IMPOT", "1500", aucune, Bouton("&Fermer")},
      {"TFormTSParam", "CheckBoxDecote", -1, -1, nullptr, "1", TaxeSalaires, [] { TFormTSParam().AfficherFeuille(); },
       "SELECT TS_PARAM_IMPUTATION_DECOTE FROM TS_PARAM WHERE TS_PARAM_ANNEE = 0", "True", aucune, Bouton("&Fermer")},
      // The partner's record as its checks ask it: a natural person born on 01/05/1970.
      {"TFormGestionAssocie", "EditPrenom", -1, -1, "Paul", "Paul",
       [] {
         Affectation();
         Compta("UPDATE ASSOCIE SET ASS_DATN = " + D(1970, 5, 1) + " WHERE ASS_CODE = 1");
       },
       [] { TFormGestionAssocie().AfficherFeuille(); },
       "SELECT ASS_PRENOM FROM ASSOCIE WHERE ASS_CODE = 1", "Paul", aucune, Bouton("&Fermer"), "DB_D_COMPTA"},
      {"TFormSaisieAboRepart", "DBEditLib", -1, -1, "Loyer bureau", "Loyer bureau", Abonnements, OuvrirAbonnement,
       "SELECT AR_LIB FROM ABO_REPART WHERE AR_CODE = 'LOC'", "Loyer bureau", aucune, Bouton("&Fermer")},
      {"TFormDistribDividendeDetail", "DBEditPrvtSociaux", -1, -1, "12,8", "12,8", Affectation,
       [] { TFormDistribDividendeDetail().AfficherFeuille(1, false); }, "SELECT DIV_PRVT_SOCIAUX FROM DIVIDENDE WHERE DIV_CODE = 1", "12,8",
       aucune, Bouton("&Fermer"), "DB_D_COMPTA"},
      {"TFormAsTVVISaisie", "CheckBoxEngagement", -1, -1, nullptr, "1", ParametresRevision, [] { TFormAsTVVISaisie().AfficherFeuille(); },
       "SELECT TVVI_DECL_ENGAGEMENT FROM TVVI_DECLARATION", "True", aucune, Bouton("&Fermer")},
      {"TFormAR_AffectationResultat", "EditMonnaieDistribADiv", -1, -1, "300", "300,00", Affectation,
       [] { TFormAR_AffectationResultat().AfficherFeuille(); },
       "SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'AR_DIVIDENDE_A_DISTRIB'", "300", aucune, Bouton("&Fermer"), "DB_D_COMPTA"},
      // The first assistant of the firm's list, by cycle, ticked.
      {"TFormListeORITjrsAffiche", "AdvColumnGridORI", 0, 0, nullptr, "1", ParametresRevision, [] { TFormListeORITjrsAffiche().ShowModal(); },
       "SELECT PAR_ORI_AFF FROM PARAMETRE_COMPTA", "coLiaisonExcel;", aucune, Bouton("Fermer"), "DB_D_COMPTA"},
      {"TFormAsTgap", "EditDateActivite", -1, -1, "15/03/2024", "15/03/2024", ParametresRevision, [] { TFormAsTgap().AfficherFeuille(); },
       "SELECT PAR_DATE_TGAP FROM PARAMETRE_COMPTA", "15/03/2024", aucune, Bouton("&Fermer"), "DB_D_COMPTA"},
      // The firm's rates of the additional tax: the rate of 2024 typed over.
      {"TFormParamCetTaxeAdd", "DBGridTaux", 0, 1, "4", "4,00",
       [] {
         ParametresRevision();
         KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CET_TAXE_ADD");
         KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO CET_TAXE_ADD (CTA_MILLESIME, CTA_TAXE) VALUES (2024, 3)");
       },
       [] { Modal<TFormParamCetTaxeAdd>(); }, "SELECT CTA_TAXE FROM CET_TAXE_ADD WHERE CTA_MILLESIME = 2024", "4", aucune, Bouton("&Fermer"),
       "DB_C_REVISION"},
      // The dossier's establishment given to the salary tax of the year, its turnover of 1000 typed over.
      {"TFormTSAs", "DBGridEtablissements", 0, 2, "2500", "2 500,00",
       [] {
         TaxeSalaires();
         Rev(Format("INSERT INTO TS_TAXE_ETABLISSEMENT (TTE_CODE, TSE_ETA_CODE, TTE_ANNEE, TTE_SECTEUR, TTE_CA_NM1) VALUES ('1', %s, %d, "
                    "'0', '1000')",
                    KELValSQLJet::Instance().Texte(CodeDossierEnCours()).c_str(), AnneeTS));
       },
       [] { TFormTSAs().ShowModal(); }, "SELECT TTE_CA_NM1 FROM TS_TAXE_ETABLISSEMENT WHERE TTE_CODE = '1'", "2500", aucune, Bouton("&Fermer")},
      // The prepaid insurance's line unticked, the entry question answered No.
      {"TFormAsChargeConstateAvance", "Grille", 0, 12, " ", "", ChargesConstateesAvance,
       [] { TFormAsChargeConstateAvance().AfficherFeuille(tcaChargeConstateAvance); },
       "SELECT CCA_COCHER FROM CHARGE_CONSTATE_AVANCE", "False", aucune, {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      // The lists' lines unticked by the space bar, the entry question answered No.
      {"TFormAsListeCharge", "Grille", 0, 4, " ", "", ChargesPeriodiques,
       [] {
         TFormAsListeCharge l;
         l.AfficherFeuille(tpCharge);
       },
       "SELECT CLST_COCHER FROM CHARGE_LISTE WHERE CPT_CODE = '61300000'", "False", aucune,
       {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      {"TFormTCTransfertCharges", "Grille", 0, 5, " ", "", ChargesMixtes, [] { TFormTCTransfertCharges().AfficherFeuille(); },
       "SELECT TC_SELECTION FROM TRANSFERT_CHARGE", "False", aucune, {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      {"TFormVMP", "DBGridVMP", 0, 4, " ", "", Titres, [] { TFormVMP().AfficherFeuille(0, "", ""); },
       "SELECT VMP_SELECT FROM VMP WHERE VMP_CODE = 2", "False", aucune, {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      // Closing after a change asks whether to make the entry: "Non" leaves, the figures typed stored, no entry made.
      {"TFormCSS_ContribSocialeSolidarite", "EditMtAbatEnCours", -1, -1, "6", "6", ParametresRevision,
       [] { TFormCSS_ContribSocialeSolidarite().AfficherFeuille(); }, "SELECT CSS_PRO_ABAT_N FROM CONTRIB_SOC_SOLID", "6", aucune,
       {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      {"TFormFC_FormationContinue", "FC_FPC_EnCours", -1, -1, "320", "320,00", ParametresRevision,
       [] { TFormFC_FormationContinue().AfficherFeuille(); }, "SELECT FC_FPC_N FROM FORMATION_CONTINUE", "320", aucune,
       {TSortie::Bouton, "&Fermer", QuestionEcriture, mrNo}},
      // The account's own regularisation account writes no item: closing asks nothing.
      // The centralised layout of the dossier, whatever an earlier row chose.
      {"TFormAsChargePeriodique", "EditCompteRegul", -1, -1, "48610000", "48610000",
       [] {
         ChargesPeriodiques();
         Rev("DELETE FROM CHARGE_PARAM_COMPTE");
       },
       [] { TFormAsChargePeriodique().AfficherFeuille({"61300000"}, 0); },
       "SELECT CPT_REGUL_CCA FROM CHARGE_LISTE WHERE CPT_CODE = '61300000'", "48610000", aucune, Bouton("&Fermer")},
  };
  return c;
}

class ChangementsFenetres : public FermeturesFenetres {
protected:
  // Opens the row's window, types its change and leaves by S; false when the window was not seen.
  bool ChangerEtSortir(const TLigneChangement& L, const TSortieFenetre& S) {
    Reponses->Messages.clear();
    Reponses->Reponses.clear();
    if (S.Question) Reponses->Reponses.push_back(S.Reponse);
    bool vue = false;
    test::QuandModal([&](QWidget* w) {
      vue = true;
      // The window active, as the user's: the focus and the keys go to it.
      w->activateWindow();
      (void)QTest::qWaitForWindowActive(w);
      const std::string avant = Montre(w, L);
      Changer(w, L);
      // The change made, as the field shows it, before the window is left.
      EXPECT_NE(Montre(w, L), avant) << "le changement n'a pas pris";
      if (!::testing::Test::HasFatalFailure()) Sortir(w, S);
      FermerSiOuverte(w);
    });
    try {
      L.Ouvrir();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(Reponses->Messages, S.Question ? std::vector<std::string>{S.Question} : std::vector<std::string>{});
    return vue;
  }
};

TEST_P(ChangementsFenetres, ChangementAnnule) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneChangement& l : Changements()) {
    SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Champ);
    for (const TSortieFenetre& s : l.Annulations) {
      SCOPED_TRACE(NomSortie(s));
      l.Remplir();
      if (l.LigneALaPremiereOuverture) {
        test::QuandModal([](QWidget* w) {
          w->close();
          FermerSiOuverte(w);
        });
        l.Ouvrir();
      }
      const TContenuBases avant = LireBases();
      EXPECT_TRUE(ChangerEtSortir(l, s));
      for (const std::string& d : Differences(avant, LireBases(), AucuneEcriture)) ADD_FAILURE() << d;
    }
  }
}

TEST_P(ChangementsFenetres, ChangementEnregistreEtRelu) {
  ASSERT_TRUE(Ouvert());
  for (const TLigneChangement& l : Changements()) {
    if (l.Enregistrement.Bouton == nullptr && l.Enregistrement.Sortie == TSortie::Bouton) continue;
    SCOPED_TRACE(std::string(l.Fenetre) + "." + l.Champ);
    l.Remplir();
    const auto ecritures = LignesRequete("SELECT * FROM LIGNE_ECRITURE ORDER BY LE_CODE");
    EXPECT_TRUE(ChangerEtSortir(l, l.Enregistrement));
    EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{l.Stocke});
    // Saving the change makes no entry unless the user asked for it.
    if (l.Enregistrement.Reponse != mrYes) EXPECT_EQ(LignesRequete("SELECT * FROM LIGNE_ECRITURE ORDER BY LE_CODE"), ecritures);
    // Opened again on the same dossier, and left without a change: it shows the change and stores nothing more.
    const TContenuBases avant = LireBases();
    Reponses->Messages.clear();
    std::string montre = "(fenêtre non vue)";
    test::QuandModal([&](QWidget* w) {
      montre = Montre(w, l);
      w->close();
      FermerSiOuverte(w);
    });
    l.Ouvrir();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{});
    EXPECT_EQ(montre, l.Montre);
    EXPECT_EQ(LignesRequete(l.Requete, l.Base), std::vector<std::string>{l.Stocke});
    for (const std::string& d : Differences(avant, LireBases(), AucuneEcriture)) ADD_FAILURE() << d;
  }
}

KEL_INSTANCIER_MAGASINS(ChangementsFenetres);

}  // namespace
}  // namespace kel::changements
