// The decomposition and change of method window (see F_Decomposition.h).
#include "assets/maintenance/qt/F_Decomposition.h"

#include <algorithm>

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include <cmath>

#include "assets/engine/TauxAmortissement.h"
#include "assets/maintenance/Virements.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// The position in this table is also the index in the mode combo box and in LibellesModes.
// AfficherPageMode tests positions 1 and 2 directly, so the order of both tables must stay in step
// with it.
const char* const Modes[] = {"L", "D", "M", "N"};
const char* const LibellesModes[] = {"Linéaire", "Dégressif", "Unité d'oeuvre", "Non amortissable"};

// Spaces are dropped so that grouped digits can be read: "1 250.50" becomes "1250,50". Text that
// does not convert gives zero, so callers cannot tell an empty field from a typed 0.
Currency LireMontantTexte(const QLineEdit* E) {
  std::string t;
  for (char c : E->text().toStdString())
    if (c != ' ') t += c;
  // "12.5" reads as "12,5".
  if (t.find(',') == std::string::npos) std::replace(t.begin(), t.end(), '.', ',');
  Currency v;
  return TryStrToCurr(t, v) ? v : Currency();
}
// An incomplete or invalid date gives 0, and any time of day is cut off. TexteDate shows 0 as an
// empty text, so an unset date survives being displayed and read back.
TDateTime LireDateTexte(const QLineEdit* E) {
  TDateTime d = 0;
  return TryStrToDate(Trim(E->text().toStdString()), d) ? std::floor(d) : 0;
}
QString Texte(Currency C, int Decimales = 2) { return QString::fromStdString(FloatToStrFixe(C.EnDouble(), Decimales)); }
QString TexteDate(TDateTime D) { return D > 0 ? QString::fromStdString(KELFormater::Date(D)) : QString(); }

// Looks the number up in the stored assets; QuitterNumero uses it to refuse a code already taken.
bool NumeroImmoExiste(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NUM FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return !q->Eof();
}

}  // namespace

// Builds one tab and returns its set of widget pointers by value; the widgets themselves belong to
// their Qt parents. No signal is connected here, because the handlers need the address of the
// final member, Eco or Fis, and not of this local.
TFormDecomposition::TOnglet TFormDecomposition::CreerOnglet(const char* Nom, bool Fiscal) {
  TOnglet o;
  o.Page = new QWidget(this);
  o.Page->setObjectName(Nom);
  o.Mode = new QComboBox(o.Page);
  for (const char* l : LibellesModes) o.Mode->addItem(QString::fromUtf8(l));
  const auto edit = [&o](const char* n) { return Edit(o.Page, n, false); };
  o.Annees = edit("EditAnnees");
  o.Mois = edit("EditMois");
  o.DateDebut = edit("EditDateDebut");
  o.DateDebut->setInputMask("99/99/0000;_");
  o.Coeff = edit("EditCoeff");
  o.Taux = edit("EditTaux");
  o.Base = edit("EditBase");
  o.Ampra = edit("EditAmpra");
  o.Deprec = edit("EditDeprec");
  o.VNC = Edit(o.Page, "EditVNC", true);
  o.Pages = new QStackedWidget(o.Page);
  o.PageTaux = new QWidget(o.Pages);
  o.PageTaux->setObjectName("PageTaux");
  auto* taux = new QFormLayout(o.PageTaux);
  taux->setContentsMargins(0, 0, 0, 0);
  // The shared helper created both fields on the tab page. They move under the rate page so that
  // they disappear with it when the units page is shown.
  o.Coeff->setParent(o.PageTaux);
  o.Taux->setParent(o.PageTaux);
  taux->addRow("Coefficient", o.Coeff);
  o.BoutonTx = Bouton(o.PageTaux, "BitBtnTx", "Tx");
  auto* ligneTaux = new QHBoxLayout;
  ligneTaux->addWidget(o.Taux);
  ligneTaux->addWidget(o.BoutonTx);
  taux->addRow("Taux", ligneTaux);
  o.PageUO = new QWidget(o.Pages);
  o.PageUO->setObjectName("PageUO");
  o.TypeUO = new QComboBox(o.PageUO);
  o.TypeUO->setObjectName("ComboTypeUO");
  o.TypeUO->setEditable(true);
  // The list offered depends on whether the tab is the fiscal one. The combo is editable, so a
  // type outside the list can also be typed.
  for (const std::string& t : TypesUniteOeuvre(Fiscal)) o.TypeUO->addItem(QString::fromStdString(t));
  o.TotalUO = Edit(o.PageUO, "EditTotalUO", false);
  o.AnnuelUO = Edit(o.PageUO, "EditAnnuelUO", false);
  o.PratUO = Edit(o.PageUO, "EditPratUO", false);
  o.PratUO->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  // The window filters the keys of both the units field and its calculator: F12 in the first opens
  // the second, Esc in the second closes it.
  o.PratUO->installEventFilter(this);
  o.CalcPratUO = new TEditMonnaieCalc(o.PratUO);
  o.CalcPratUO->setObjectName("EditCalcPratUO");
  o.CalcPratUO->installEventFilter(this);
  auto* uo = new QFormLayout(o.PageUO);
  uo->setContentsMargins(0, 0, 0, 0);
  uo->addRow("Type d'U.O.", o.TypeUO);
  uo->addRow("Total U.O.", o.TotalUO);
  uo->addRow("U.O. annuel", o.AnnuelUO);
  uo->addRow(QString::fromUtf8("U.O. déjà pratiqué"), o.PratUO);
  o.Pages->addWidget(o.PageTaux);
  o.Pages->addWidget(o.PageUO);
  auto* f = new QFormLayout(o.Page);
  f->addRow("Mode", o.Mode);
  auto* duree = new QHBoxLayout;
  duree->addWidget(o.Annees);
  duree->addWidget(o.Mois);
  f->addRow(QString::fromUtf8("Durée (années, mois)"), duree);
  f->addRow(QString::fromUtf8("Début"), o.DateDebut);
  f->addRow(o.Pages);
  f->addRow("Base", o.Base);
  f->addRow(QString::fromUtf8("Amort. pratiqués"), o.Ampra);
  f->addRow(QString::fromUtf8("Amort. dépréciation"), o.Deprec);
  f->addRow("VNC", o.VNC);
  return o;
}

// Both tabs must be built before the connections, whose handlers keep pointers to Eco and Fis.
// Most handlers that recompute first test FCalculerTx, which Preparer lowers while it loads the
// fields.
TFormDecomposition::TFormDecomposition(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormDecomposition");
  EditNumero = Edit(this, "EditNumero", false);
  EditNumero->setMaxLength(6);
  EditDesignation = Edit(this, "EditDesignation", false);
  EditDesignation->setMaxLength(30);
  EditCompte = Edit(this, "EditCompte", false);
  BitBtnCompte = Bouton(this, "BitBtnCompte", "...");
  EditValeur = Edit(this, "EditValeur", false);
  EditTva = Edit(this, "EditTva", false);
  EditDateOperation = Edit(this, "EditDateOperation", false);
  EditDateOperation->setInputMask("99/99/0000;_");
  auto* methode = new QGroupBox(QString::fromUtf8("Méthode de calcul"), this);
  RadioProspective = new QRadioButton("Prospective", methode);
  RadioRetrospective = new QRadioButton(QString::fromUtf8("Rétrospective"), methode);
  auto* m = new QHBoxLayout(methode);
  m->addWidget(RadioProspective);
  m->addWidget(RadioRetrospective);
  CheckBoxFiscal = new QCheckBox(QString::fromUtf8("Gestion des données fiscales"), this);
  PageControl = new QTabWidget(this);
  Eco = CreerOnglet("TabEco", false);
  Fis = CreerOnglet("TabFis", true);
  PageControl->addTab(Eco.Page, QString::fromUtf8("Economique"));
  PageControl->addTab(Fis.Page, "Fiscal");
  BitBtnDupliquer = Bouton(this, "BitBtnDupliquer", "&Dupliquer");
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");

  // textEdited fires for user input only, so neither the setText below nor the loading in Preparer
  // comes back through this handler.
  connect(EditNumero, &QLineEdit::textEdited, this, [this](const QString& T) {
    // Upper case, and only the characters a code allows.
    QString code;
    for (const QChar c : T) {
      char32_t k = c.unicode();
      KELChaine::CaracteresCodeAutorise(k, false, false);
      // A character that the check has turned into 0 is left out of the code.
      if (k != 0) code += QChar(static_cast<char16_t>(k));
    }
    // Writing the text back moves the cursor to the end, so it is done only when something really
    // changed.
    if (code != T) EditNumero->setText(code);
  });
  connect(EditNumero, &QLineEdit::editingFinished, this, [this] { Executer([this] { QuitterNumero(); }); });
  connect(EditValeur, &QLineEdit::editingFinished, this, [this] { Executer([this] { QuitterValeur(); }); });
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] { Executer([this] { QuitterCompteImmobilisation(*EditCompte); }); });
  connect(BitBtnCompte, &QPushButton::clicked, this, [this] {
    Executer([this] {
      std::string compte = EditCompte->text().toStdString();
      if (ChoisirCompteImmobilisation(compte)) EditCompte->setText(QString::fromStdString(compte));
      EditCompte->setFocus();
    });
  });
  // The signal fires on ticking and on unticking, so a return to the prospective method recomputes
  // the amounts too.
  connect(RadioRetrospective, &QRadioButton::toggled, this, [this](bool Coche) {
    Executer([this, Coche] {
      if (!FCalculerTx) return;
      if (Coche && !RetrospectivePossible(FCodeImmo)) {
        // Ticking the other button unticks this one and runs the handler again with Coche false;
        // that nested call recomputes the amounts, so this one can simply return.
        RadioProspective->setChecked(true);
        return;
      }
      CalculerAmortissementsOnglet(Eco);
      if (CheckBoxFiscal->isChecked()) CalculerAmortissementsOnglet(Fis);
    });
  });
  connect(CheckBoxFiscal, &QCheckBox::toggled, this, [this](bool Coche) {
    PageControl->setTabVisible(1, Coche);
    BitBtnDupliquer->setVisible(Coche);
    // When the user ticks the box, the fiscal tab starts again from the initial figures, and
    // anything typed there earlier is replaced. During loading, Preparer fills the tab itself.
    if (Coche && FCalculerTx) Remplir(Fis, FInitiale.Fis);
  });
  // The handlers capture the address of each member tab, which stays valid as long as the window
  // does.
  for (TOnglet* o : {&Eco, &Fis}) {
    connect(o->Mode, &QComboBox::currentIndexChanged, this, [this, o] {
      // The page shown follows the mode even during loading; only the recalculation waits for
      // FCalculerTx.
      AfficherPageMode(*o);
      if (FCalculerTx) Executer([this, o] { CalculerTx(*o); });
    });
    o->CalcPratUO->SurValider = [this, o](Currency Montant) {
      // The calculator's result is rounded to two decimals, the precision the field shows, before
      // it replaces the units text.
      o->PratUO->setText(Texte(KELFormater::ArrondiDecimal(Montant, 2)));
      o->CalcPratUO->hide();
      focusNextChild();
    };
    connect(o->BoutonTx, &QPushButton::clicked, this, [this, o] { Executer([this, o] { CalculerTx(*o); }); });
    // Leaving the rate too computes coefficient and rate again from the mode, duration and start date.
    for (QLineEdit* e : {o->Annees, o->Mois, o->DateDebut, o->Coeff, o->Taux, o->Base})
      connect(e, &QLineEdit::editingFinished, this, [this, o] {
        // CalculerTx ends by recomputing depreciation and impairment, so leaving one of these
        // fields also replaces amounts typed earlier in those two.
        if (FCalculerTx) Executer([this, o] { CalculerTx(*o); });
      });
    // What the user types as depreciation and impairment stays: only the net book value follows.
    for (QLineEdit* e : {o->Ampra, o->Deprec})
      connect(e, &QLineEdit::editingFinished, this, [this, o] {
        if (FCalculerTx) Executer([this, o] { CalculerVNC(*o); });
      });
  }
  connect(PageControl, &QTabWidget::currentChanged, this, [this] {
    if (FCalculerTx) Executer([this] { CalculerVNC(Eco), CalculerVNC(Fis); });
  });
  connect(BitBtnDupliquer, &QPushButton::clicked, this, [this] { Dupliquer(); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // The window closes only on an accepted entry; after a refusal it stays open with the fields
      // as typed.
      if (Valider()) done(mrOk);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  GroupBoxInformations = new QGroupBox(this);
  GroupBoxInformations->setObjectName("GroupBoxInformations");
  auto* champs = new QFormLayout(GroupBoxInformations);
  champs->addRow(QString::fromUtf8("Numéro"), EditNumero);
  champs->addRow(QString::fromUtf8("Désignation"), EditDesignation);
  auto* compte = new QHBoxLayout;
  compte->addWidget(EditCompte, 1);
  compte->addWidget(BitBtnCompte);
  champs->addRow("Compte", compte);
  champs->addRow("Valeur", EditValeur);
  champs->addRow("TVA", EditTva);
  LabelDateOperation = new QLabel(this);
  LabelDateOperation->setObjectName("LabelDateOperation");
  auto* date = new QFormLayout;
  date->addRow(LabelDateOperation, EditDateOperation);
  GroupBoxMethodes = new QGroupBox(this);
  GroupBoxMethodes->setObjectName("GroupBoxMethodes");
  (new QVBoxLayout(GroupBoxMethodes))->addWidget(PageControl);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnDupliquer);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(date);
  principal->addWidget(GroupBoxInformations);
  principal->addWidget(methode);
  principal->addWidget(CheckBoxFiscal);
  principal->addWidget(GroupBoxMethodes, 1);
  principal->addLayout(boutons);
  ApresCreation();
}

// The coefficient shows for the declining-balance mode (index 1) only. The units page replaces the
// rate page for index 2, and the other modes keep the rate page.
void TFormDecomposition::AfficherPageMode(TOnglet& O) {
  O.Coeff->setVisible(O.Mode->currentIndex() == 1);
  O.Pages->setCurrentWidget(O.Mode->currentIndex() == 2 ? O.PageUO : O.PageTaux);
}

bool TFormDecomposition::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const auto* touche = static_cast<QKeyEvent*>(Event);
    for (TOnglet* o : {&Eco, &Fis}) {
      // A read-only units field does not open the calculator, as the result would be written into
      // it.
      if (Objet == o->PratUO && touche->key() == Qt::Key_F12 && !o->PratUO->isReadOnly()) {
        TEditMonnaieCalc* calc = o->CalcPratUO;
        calc->show();
        calc->raise();
        // The calculator is reused from one opening to the next, so the previous amount and text
        // are wiped first.
        calc->SetMontant(Currency());
        calc->clear();
        QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        // The key is replayed to the calculator field itself. This filter sees it again, but
        // neither test matches F12 on that object, so it passes through and does not loop.
        QApplication::sendEvent(calc, &f12);
        calc->setFocus();
        // The key is consumed here, so the units field does not handle it as well.
        return true;
      }
      // Esc closes the calculator unevaluated, back in the units field (not the window).
      if (Objet == o->CalcPratUO && touche->key() == Qt::Key_Escape) {
        o->CalcPratUO->hide();
        o->PratUO->setFocus();
        return true;
      }
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Loads a tab from a method record. An unknown or empty mode falls back on index 3, not
// depreciable.
void TFormDecomposition::Remplir(TOnglet& O, const TMethodeImmo& M) {
  int i = 3;
  for (int k = 0; k < 4; ++k)
    if (M.Mode == Modes[k]) i = k;
  // The mode goes first: with FCalculerTx raised, a change of index runs CalculerTx on a
  // half-filled tab, and the lines below then overwrite what it computed.
  O.Mode->setCurrentIndex(i);
  // Called explicitly because the combo sends no signal when the index does not change, and the
  // page would then not be brought in line.
  AfficherPageMode(O);
  const QString uo = QString::fromStdString(M.UO);
  // A stored unit type missing from the list is added to it, so that it can be selected and read
  // back instead of being lost.
  if (!uo.isEmpty() && O.TypeUO->findText(uo) < 0) O.TypeUO->addItem(uo);
  O.TypeUO->setCurrentIndex(uo.isEmpty() ? -1 : O.TypeUO->findText(uo));
  O.TotalUO->setText(Texte(M.TotalUO));
  O.AnnuelUO->setText(Texte(M.AnnuelUO));
  O.PratUO->setText(Texte(M.PratUO));
  // At least two digits: 5 years show as "05".
  O.Annees->setText(QString::asprintf("%2.2d", M.Annees));
  O.Mois->setText(QString::asprintf("%2.2d", M.Mois));
  O.DateDebut->setText(TexteDate(M.DateDebut));
  O.Coeff->setText(Texte(M.Coeff));
  O.Taux->setText(Texte(M.Taux, 4));
  O.Base->setText(Texte(M.Base));
  O.Ampra->setText(Texte(M.Ampra));
  O.Deprec->setText(Texte(M.Deprec));
  // Net book value is the base less depreciation and impairment: 10 000 - 4 000 - 500 gives 5 500.
  O.VNC->setText(Texte(M.Base - M.Ampra - M.Deprec));
}

// Reads the tab back from its texts, so the figures have the precision displayed: four decimals
// for the rate, two for the amounts. The calculations and the final entry both go through here.
TMethodeImmo TFormDecomposition::Methode(const TOnglet& O) const {
  TMethodeImmo m;
  // With no mode selected the index is -1; it is raised to 0, which reads as linear and keeps the
  // table access within bounds.
  m.Mode = Modes[std::max(0, O.Mode->currentIndex())];
  m.Annees = O.Annees->text().trimmed().toInt();
  m.Mois = O.Mois->text().trimmed().toInt();
  m.DateDebut = LireDateTexte(O.DateDebut);
  m.Coeff = LireMontantTexte(O.Coeff);
  m.Taux = LireMontantTexte(O.Taux);
  m.Base = LireMontantTexte(O.Base);
  m.Ampra = LireMontantTexte(O.Ampra);
  m.Deprec = LireMontantTexte(O.Deprec);
  m.UO = Trim(O.TypeUO->currentText().toStdString());
  m.TotalUO = LireMontantTexte(O.TotalUO);
  m.PratUO = LireMontantTexte(O.PratUO);
  m.AnnuelUO = LireMontantTexte(O.AnnuelUO);
  return m;
}

// Loads the window for one asset; it must run before the window is shown. The initial entry is
// kept whole, since later calculations start from its figures and Saisie from its copy.
void TFormDecomposition::Preparer(const std::string& NumImmo, TDecompMethode TypeAffichage) {
  FCodeImmo = NumImmo;
  FAffichage = TypeAffichage;
  // Lowered until the end of the loading: otherwise setting the modes, the radio buttons and the
  // fiscal box would recompute the figures just loaded.
  FCalculerTx = false;
  FErreurDecomposition = false;
  FInitiale = SaisieInitiale(NumImmo, TypeAffichage);
  const bool decomp = TypeAffichage == dmDecomp;
  setWindowTitle(QString::fromStdString(
      (decomp ? "Décomposition de l'immobilisation" : "Changement de méthode pour l'immobilisation") + std::string(" \"") +
      NumImmo + "\""));
  LabelDateOperation->setText(QString::fromUtf8(decomp ? "Date de décomposition" : "Date de changement de méthode"));
  GroupBoxInformations->setTitle(
      QString::fromUtf8(decomp ? "Informations sur le nouveau composant" : "Informations sur l'immobilisation"));
  GroupBoxMethodes->setTitle(QString::fromUtf8(decomp ? "Du composant" : "De l'immobilisation"));
  EditNumero->setText(QString::fromStdString(FInitiale.Numero));
  EditDesignation->setText(QString::fromStdString(FInitiale.Libelle));
  EditCompte->setText(QString::fromStdString(FInitiale.Compte));
  EditValeur->setText(Texte(FInitiale.Valeur));
  EditTva->setText(Texte(FInitiale.Tva));
  EditDateOperation->setText(TexteDate(FInitiale.DateOperation));
  // A change of method bears on an existing asset, so its identity, value and bases are locked;
  // they can be typed only for a new component. The account stays editable in both cases.
  for (QLineEdit* e : {EditNumero, EditDesignation, EditValeur, EditTva, Eco.Base, Fis.Base}) e->setReadOnly(!decomp);
  Remplir(Eco, FInitiale.Eco);
  Remplir(Fis, FInitiale.Fis);
  // The value the bases are compared with when the user changes it, see QuitterValeur.
  FValeurOrigine = FInitiale.Valeur;
  (FInitiale.Methode == 'R' ? RadioRetrospective : RadioProspective)->setChecked(true);
  CheckBoxFiscal->setChecked(FInitiale.Fiscal);
  // Set directly as well, because the box sends no toggled signal when its state was already the
  // right one.
  PageControl->setTabVisible(1, FInitiale.Fiscal);
  BitBtnDupliquer->setVisible(FInitiale.Fiscal);
  PageControl->setCurrentIndex(0);
  // From here on, changes made by the user recompute the figures.
  FCalculerTx = true;
}

// The opening conditions are checked before anything is loaded, so false means either an opening
// refused or a window left without OK.
bool TFormDecomposition::AfficherFeuille(const std::string& NumImmo, TDecompMethode TypeAffichage) {
  if (!OuvertureDecompositionPossible(NumImmo, TypeAffichage, QuestionMessage)) return false;
  Preparer(NumImmo, TypeAffichage);
  return ExecuterModal(*this) == mrOk;
}

void TFormDecomposition::QuitterNumero() {
  // The check is skipped where the number is read-only, during loading, while the window is not
  // visible, and when focus went to Cancel, so that the user can give up without first entering a
  // valid number.
  if (FAffichage != dmDecomp || !FCalculerTx || !isVisible() || BitBtnAnnuler->hasFocus()) return;
  const std::string numero = Trim(EditNumero->text().toStdString());
  // The emptiness test comes first, so the database is queried only for a number actually typed.
  const char* refus = numero.empty() ? "Code non renseigné !" : NumeroImmoExiste(numero) ? "Ce code existe déjà !" : nullptr;
  if (refus == nullptr) return;
  KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
  EditNumero->setFocus();
}

// Carries a new component value over to the bases, depreciation, impairment, net book value and
// VAT. A value refused by the check leaves all these fields untouched.
void TFormDecomposition::QuitterValeur() {
  if (FAffichage != dmDecomp) return;
  const Currency v = LireMontantTexte(EditValeur);
  if (!ControlerValeurComposant(FCodeImmo, v)) {
    FErreurDecomposition = true;
    return;
  }
  FErreurDecomposition = false;
  for (TOnglet* o : {&Eco, &Fis}) {
    if (o == &Fis && !CheckBoxFiscal->isChecked()) continue;
    // A base follows the value only while it still equals the previous one. Going from 10 000 to 4
    // 000, a base of 10 000 becomes 4 000, but one the user had set to 9 000 stays. A zero value
    // changes no base.
    if (v == Currency() || LireMontantTexte(o->Base) != FValeurOrigine) continue;
    const TMethodeImmo& s = o == &Eco ? FInitiale.Eco : FInitiale.Fis;
    Currency ampra, deprec;
    // The shares start from the initial figures and not from the fields, so successive changes of
    // value do not pile up rounding differences.
    PartsAmortissementsStructure(s.Base, s.Ampra, s.Deprec, v, ampra, deprec);
    // setText does not emit editingFinished, so writing these fields does not start CalculerTx.
    o->Base->setText(Texte(v));
    o->Ampra->setText(Texte(ampra));
    o->Deprec->setText(Texte(deprec));
    o->VNC->setText(Texte(v - ampra - deprec));
  }
  // Updated after the loop only, as both tabs have to be compared with the previous value.
  FValeurOrigine = v;
  // VAT follows in proportion to the initial value: with 10 000 and 2 000 of VAT, a value of 4 000
  // gives 800. An initial value of zero would divide by zero, so VAT is then left as it is.
  if (FInitiale.Valeur != Currency())
    EditTva->setText(Texte(KELFormater::ArrondiDecimal(
        Currency::DepuisDouble(v.EnDouble() / FInitiale.Valeur.EnDouble() * FInitiale.Tva.EnDouble()), 4)));
}

// Derives coefficient and rate from the mode, duration and start date, then the amounts that
// depend on them.
void TFormDecomposition::CalculerTx(TOnglet& O) {
  const TMethodeImmo m = Methode(O);
  const Currency duree = Currency::DepuisDouble(DureeEnAnnees(m.Annees, m.Mois));
  const Currency coeff = CoefficientDegressif(m.Mode, duree, m.DateDebut);
  // The coefficient is written for the declining-balance mode only; in the other modes its field
  // is hidden and keeps its text.
  if (m.Mode == "D") O.Coeff->setText(Texte(coeff));
  O.Taux->setText(Texte(TauxAmortissement(m.Mode.empty() ? 'N' : m.Mode[0], coeff, duree), 4));
  // Comes last because the next method reads the tab again and must find the new rate and
  // coefficient in the fields.
  CalculerAmortissementsOnglet(O);
}

void TFormDecomposition::CalculerAmortissementsOnglet(TOnglet& O) {
  TMethodeImmo m = Methode(O);
  // The retrospective calculation needs a linear or declining-balance mode and a duration other
  // than zero. In every other case the amounts are shared out from the initial figures, even with
  // the retrospective button ticked.
  const bool retro = RadioRetrospective->isChecked() && (m.Mode == "L" || m.Mode == "D") && DureeEnAnnees(m.Annees, m.Mois) != 0;
  if (retro) {
    O.Ampra->setText(Texte(AmortissementRetrospectif(m)));
    // A new component starts without impairment under this method; a change of method keeps the
    // impairment shown.
    if (FAffichage == dmDecomp) O.Deprec->setText(Texte(Currency()));
  } else {
    // The tab is recognised by its address, so callers must pass Eco or Fis itself and not a copy.
    const TMethodeImmo& s = &O == &Eco ? FInitiale.Eco : FInitiale.Fis;
    Currency ampra, deprec;
    PartsAmortissementsStructure(s.Base, s.Ampra, s.Deprec, m.Base, ampra, deprec);
    O.Ampra->setText(Texte(ampra));
    O.Deprec->setText(Texte(deprec));
  }
  // Read again after the writes above, so that the net book value agrees with the rounded amounts
  // on display.
  m = Methode(O);
  O.VNC->setText(Texte(m.Base - m.Ampra - m.Deprec));
}

// Touches nothing but the net book value, which lets amounts typed by hand stand.
void TFormDecomposition::CalculerVNC(TOnglet& O) {
  const TMethodeImmo m = Methode(O);
  O.VNC->setText(Texte(m.Base - m.Ampra - m.Deprec));
}

void TFormDecomposition::Dupliquer() {
  // The mode is copied first: its change signal can recompute the fiscal tab, and the copies below
  // then replace those results with the economic figures.
  Fis.Mode->setCurrentIndex(Eco.Mode->currentIndex());
  const QString uo = Eco.TypeUO->currentText();
  // Added to the fiscal list when absent there, as the two tabs do not necessarily offer the same
  // types.
  if (!uo.isEmpty() && Fis.TypeUO->findText(uo) < 0) Fis.TypeUO->addItem(uo);
  Fis.TypeUO->setCurrentText(uo);
  for (const auto& [de, vers] : {std::pair{Eco.TotalUO, Fis.TotalUO}, std::pair{Eco.AnnuelUO, Fis.AnnuelUO},
                                 std::pair{Eco.PratUO, Fis.PratUO}})
    vers->setText(de->text());
  for (const auto& [de, vers] : {std::pair{Eco.Annees, Fis.Annees}, std::pair{Eco.Mois, Fis.Mois},
                                 std::pair{Eco.DateDebut, Fis.DateDebut}, std::pair{Eco.Coeff, Fis.Coeff},
                                 std::pair{Eco.Taux, Fis.Taux}, std::pair{Eco.Base, Fis.Base},
                                 std::pair{Eco.Ampra, Fis.Ampra}, std::pair{Eco.Deprec, Fis.Deprec},
                                 std::pair{Eco.VNC, Fis.VNC}})
    vers->setText(de->text());
  // Showing the fiscal tab recomputes net book values only, so the copied depreciation and
  // impairment stay.
  PageControl->setCurrentIndex(1);
}

// Starts from the initial entry, so whatever the window has no field for keeps its initial value.
TSaisieDecomposition TFormDecomposition::Saisie() const {
  TSaisieDecomposition s = FInitiale;
  s.Numero = Trim(EditNumero->text().toStdString());
  s.Libelle = EditDesignation->text().toStdString();
  s.Compte = Trim(EditCompte->text().toStdString());
  s.Valeur = LireMontantTexte(EditValeur);
  s.Tva = LireMontantTexte(EditTva);
  s.DateOperation = LireDateTexte(EditDateOperation);
  s.Methode = RadioRetrospective->isChecked() ? 'R' : 'P';
  s.Fiscal = CheckBoxFiscal->isChecked();
  s.Eco = Methode(Eco);
  // The fiscal tab is read even when the box is unticked; Fiscal tells whether it counts.
  s.Fis = Methode(Fis);
  return s;
}

bool TFormDecomposition::Valider() {
  const bool ok = ValiderDecomposition(FCodeImmo, FAffichage, Saisie(), QuestionMessage);
  // After a refusal focus returns to the number, but only for a decomposition, since the field is
  // read-only for a change of method.
  if (!ok && FAffichage == dmDecomp) EditNumero->setFocus();
  return ok;
}

}  // namespace kel
