// The shared frame of the 2033-B and 2058-A add-back windows (see FicheReintegDeducIS.h).
#include "yearend/corporatetax/qt/FicheReintegDeducIS.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"
#include "yearend/corporatetax/qt/EcranIS.h"
#include "yearend/corporatetax/qt/F_ISParamCompte.h"
#include "yearend/corporatetax/qt/MenuCreditsIS.h"

namespace kel {

namespace {

// Builds the window frame around the boxes of an add-back form and drives its loading and display.
// The constructor makes the form year panel; a derived window then lays out its boxes, whose
// labels go into FCalc and FSais under the box reference, and ends with AjouterBoutons. The first
// showing settles the form year and the periods, then ChargementRegroupement calls Charger,
// Afficher and MessageVerification in that order. The check boxes in FOptions are read from
// CALCUL_IMPOT and written back only when one of them differs.
void Marquer(TLabelMonnaie& L, const QColor& Fond, const QColor& Texte) {
  QPalette p = L.palette();
  p.setColor(QPalette::Window, Fond);
  p.setColor(QPalette::WindowText, Texte);
  L.setPalette(p);
  // Without the automatic fill a label leaves its Window colour unpainted, and white text would
  // have no coloured ground behind it.
  L.setAutoFillBackground(true);
}

// The computed label's look: white with a blue font, "ROUGE_VR" with a white font for a sum to verify, red for
// a rebuilt detail that disagrees.
void Colorer(TLabelMonnaie& L, bool AVerifier, bool Different) {
  // The sum to verify is tested first, so a box that is also different from its detail shows
  // "ROUGE_VR", not plain red.
  if (AVerifier)
    Marquer(L, CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR")), Qt::white);
  else if (Different)
    Marquer(L, Qt::red, Qt::white);
  else
    Marquer(L, Qt::white, Qt::blue);
}

// Reads a number column and a text column alike, after trimming and upper-casing. Null, blank,
// "0", "FALSE" and "FAUX" mean unticked, so " faux " is unticked; other text, such as "1" or "-1",
// means ticked.
bool OptionCochee(const TField& F) {
  if (F.IsNull()) return false;
  const std::string t = UpperCase(Trim(F.AsString()));
  return !t.empty() && t != "0" && t != "FALSE" && t != "FAUX";
}

}  // namespace

// The buttons and check boxes are not made here: their pointers are set by AjouterBoutons, which
// must have run before the window is shown or loaded.
TFicheReintegDeducIS::TFicheReintegDeducIS(QWidget* Parent, const char* Nom, const char* Titre, bool Est2058A)
    : TKELForm(Parent), FApercu(std::make_unique<TApercuPageCerfaIS>(Est2058A)) {
  setObjectName(Nom);
  setWindowTitle(QString::fromUtf8(Titre));
  Principal = new QVBoxLayout(this);
  const TPanelMillesimeCerfaIS millesime = CreerPanelMillesimeCerfaIS(this);
  PanelChangementMillesime = millesime.Panel;
  ComboBoxMillCerfa = millesime.Combo;
  LabelDeclAnneePrec = millesime.Indication;
  Principal->addWidget(PanelChangementMillesime);
}

// Child widgets are deleted by the QWidget destructor, after this class's members are gone.
// Cutting the combo box off first keeps a late change of index from calling into a half-destroyed
// window.
TFicheReintegDeducIS::~TFicheReintegDeducIS() { disconnect(ComboBoxMillCerfa, nullptr, this, nullptr); }

// Ligne is the caller's row counter and moves on by one: with Ligne at 4 the heading takes row 4
// and the next box starts at 5.
void TFicheReintegDeducIS::AjouterTitre(QWidget* Corps, QGridLayout& Grille, int& Ligne, const char* Texte, int Largeur) {
  auto* titre = new QLabel(QString::fromUtf8(Texte), Corps);
  QFont f = titre->font();
  f.setBold(true);
  titre->setFont(f);
  Grille.addWidget(titre, Ligne++, 0, 1, Largeur);
}

QLabel* TFicheReintegDeducIS::AjouterCode(QWidget* Corps, QGridLayout& Grille, const std::string& Ref, int Ligne, int Colonne) {
  auto* code = new QLabel(QString::fromStdString(Ref), Corps);
  code->setObjectName(QString::fromStdString("Label" + Ref));
  Grille.addWidget(code, Ligne, Colonne);
  return code;
}

void TFicheReintegDeducIS::AjouterMontants(QWidget* Corps, QGridLayout& Grille, const std::string& Ref, bool Saisi, int Ligne,
                                           int Colonne) {
  // The first pass makes the computed label, the second the entered one, both in the same grid
  // cell. A box "370" with an entered amount gives "LabelMonnaieCalc370" and
  // "LabelMonnaieSais370"; without one, FSais has no key for it and LabelSais returns null.
  for (const bool saisi : {false, true}) {
    if (saisi && !Saisi) break;
    auto* l = new TLabelMonnaie(Corps);
    l->setObjectName(QString::fromStdString((saisi ? "LabelMonnaieSais" : "LabelMonnaieCalc") + Ref));
    l->GestionVide = true;
    l->SetMontant(MontantNonRenseigne);
    (saisi ? FSais : FCalc)[Ref] = l;
    Grille.addWidget(l, Ligne, Colonne);
  }
}

void TFicheReintegDeducIS::AjouterBoutons(const char* TexteEdition, const char* Notice) {
  auto* bas = new QHBoxLayout;
  BitBtnCalculIS = new QPushButton(QString::fromUtf8("&Calcul IS"), this);
  BitBtnCalculIS->setObjectName("BitBtnCalculIS");
  BitBtnEdition = new QPushButton(QString::fromUtf8(TexteEdition), this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  BitBtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  CheckBoxCALC_TAUX_REDUIT_15 = new QCheckBox(QString::fromUtf8("Taux réduit IS 15%"), this);
  CheckBoxCALC_TAUX_REDUIT_15->setObjectName("CheckBoxCALC_TAUX_REDUIT_15");
  CheckBoxCALC_DROIT_TAUX_28_2017 = new QCheckBox(QString::fromUtf8("Taux normal IS 28% (2017)"), this);
  CheckBoxCALC_DROIT_TAUX_28_2017->setObjectName("CheckBoxCALC_DROIT_TAUX_28_2017");
  // The common options come first and the window's own are appended by CreerOptions. The layout
  // below, the loading and the saving all loop over FOptions, so an option missing from it would
  // be neither laid out nor stored.
  FOptions = {{CheckBoxCALC_TAUX_REDUIT_15, "CALC_TAUX_REDUIT_15", false}, {CheckBoxCALC_DROIT_TAUX_28_2017, "CALC_DROIT_TAUX_28_2017", false}};
  // This virtual call, like AjouterMenuPropre further down, reaches the window's override because
  // the derived constructor is already running. Called from the base constructor it would run the
  // empty version.
  CreerOptions();
  CheckBoxCALC_TAUX_REDUIT_15->setToolTip(QString::fromUtf8(
      "Si la case \"Taux réduit IS 15%\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur de "
      "résultat dans les bases au taux de 15%."));
  CheckBoxCALC_DROIT_TAUX_28_2017->setToolTip(QString::fromUtf8(
      "Si la case \"Taux normal IS 28% (2017)\" est cochée, alors le calcul de l'IS proposera automatiquement une valeur "
      "de résultat dans les bases au taux de 28% en 2017.\r\nEn effet le taux 28% n'est pas systématique pour l'année "
      "2017 et dépend si l'entreprise est une PME communautaire ou une entreprise \"Autre\"."));
  auto* cases = new QVBoxLayout;
  for (const TOptionCalcul& o : FOptions) cases->addWidget(o.Case);
  bas->addLayout(cases);
  bas->addWidget(BitBtnCalculIS);
  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] {
    TFormISParamCompte comptes(this);
    ExecuterModal(comptes);
  });
  bas->addWidget(BitBtnParametre);
  BitBtnNotice = new QPushButton(QString::fromUtf8("&Notice"), this);
  BitBtnNotice->setObjectName("XPBitBtnNotice");
  // The copy lets the click handler keep the text after this method has returned, whatever the
  // lifetime of the argument.
  const std::string notice = Notice;
  connect(BitBtnNotice, &QPushButton::clicked, this, [this, notice] { FApercu->OuvrirNotice(notice); });
  bas->addWidget(BitBtnNotice);
  // "&Edition..." only opens its menu.
  PopupMenuEdition = new QMenu(this);
  PopupMenuEdition->setObjectName("PopupMenuEdition");
  MenuItemEditionResultatFiscal = PopupMenuEdition->addAction(QString::fromUtf8("Edition résultat fiscal..."));
  MenuItemEditionResultatFiscal->setObjectName("MenuItemEditionResultatFiscal");
  connect(MenuItemEditionResultatFiscal, &QAction::triggered, this, [this] { EditionResultatFiscal(); });
  PopupMenuEdition->addSeparator();
  AjouterMenuPropre(*PopupMenuEdition);
  // Closing a tax-credit form reloads the boxes, so the amounts shown take in what was entered
  // there.
  AjouterMenuCreditsIS(*PopupMenuEdition, TMenuCreditsIS::mcComplet, [this] { ChargementRegroupement(true); });
  connect(PopupMenuEdition, &QMenu::aboutToShow, this, [this] { ActualiserMenuPropre(); });
  BitBtnEdition->setMenu(PopupMenuEdition);
  bas->addWidget(BitBtnEdition);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  Principal->addLayout(bas);
  connect(BitBtnCalculIS, &QPushButton::clicked, this, [this] { CalculIS(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { EnregistrerCasesACocher(); };
}

void TFicheReintegDeducIS::ChargerCasesACocher() {
  // The table must hold a row before the options are read, and EnregistrerCasesACocher only
  // updates, so an empty table first gets a row with a null rate.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CALC_TAUX FROM CALCUL_IMPOT") == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO CALCUL_IMPOT (CALC_TAUX) VALUES (NULL)");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  for (const TOptionCalcul& o : FOptions) o.Case->setChecked(OptionCochee(q->FieldByName(o.Colonne)));
  AjusterCasesACocher();
}

// Only the visibility changes. A hidden box keeps its tick and is still compared and saved with
// the others.
void TFicheReintegDeducIS::AjusterCasesACocher() {
  const bool s = ImpositionDossier() == 'S';
  CheckBoxCALC_TAUX_REDUIT_15->setVisible(s);
  CheckBoxCALC_DROIT_TAUX_28_2017->setVisible(s && BaremeCalculISDossier() == TBaremeCalculIS::tbc2017);
}

void TFicheReintegDeducIS::EnregistrerCasesACocher() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM CALCUL_IMPOT");
  if (q->Eof()) return;
  bool change = false;
  // With an empty FOptions the flag stays false, so the UPDATE is never built without a column.
  for (const TOptionCalcul& o : FOptions) change = change || OptionCochee(q->FieldByName(o.Colonne)) != o.Case->isChecked();
  q.reset();
  if (!change) return;
  // All options are written even if one changed. With the first ticked and the second not, the
  // text is "CALC_TAUX_REDUIT_15 = 1, CALC_DROIT_TAUX_28_2017 = 0"; a Texte option would give '1'
  // in quotes. The UPDATE has no WHERE and touches every row of the table.
  std::string valeurs;
  for (const TOptionCalcul& o : FOptions)
    valeurs += Format(o.Texte ? "%s%s = '%d'" : "%s%s = %d", valeurs.empty() ? "" : ", ", o.Colonne, o.Case->isChecked() ? 1 : 0);
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CALCUL_IMPOT SET " + valeurs);
}

TLabelMonnaie* TFicheReintegDeducIS::LabelCalc(const std::string& Ref) const {
  const auto i = FCalc.find(Ref);
  return i == FCalc.end() ? nullptr : i->second;
}
TLabelMonnaie* TFicheReintegDeducIS::LabelSais(const std::string& Ref) const {
  const auto i = FSais.find(Ref);
  return i == FSais.end() ? nullptr : i->second;
}

void TFicheReintegDeducIS::AfficherFeuille() {
  if (!VerifierParametresRevision()) return;
  ExecuterModal(*this);
}

// The flag is raised before anything is loaded, so a later showing, or one that occurs during the
// loading, does not repeat the set-up.
void TFicheReintegDeducIS::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  if (FInitialise) return;
  FInitialise = true;
  // The previous form year may be chosen for a while after the new forms come.
  ComboBoxMillCerfa->blockSignals(true);
  // Signals are blocked while the list is rebuilt; otherwise clearing and filling it would
  // announce form years the user has not chosen.
  ComboBoxMillCerfa->clear();
  if (ChoixMillesimePossible(Now())) {
    for (const std::string& m : MillesimesProposes()) ComboBoxMillCerfa->addItem(QString::fromStdString(m));
    ComboBoxMillCerfa->setCurrentIndex(IndexMillesimeDossier());
    MillesimeCerfaIS() = ComboBoxMillCerfa->currentText().toStdString();
    LabelDeclAnneePrec->setVisible(ComboBoxMillCerfa->currentIndex() == 1);
    PanelChangementMillesime->show();
  } else {
    // The height is measured before and after hiding the panel: 640 then 600 would leave 40 in
    // FHauteurMillesime.
    const int avecPanneau = sizeHint().height();
    PanelChangementMillesime->hide();
    FHauteurMillesime = avecPanneau - sizeHint().height();
    MillesimeCerfaIS() = std::to_string(MillesimeCerfaISCompile);
  }
  ComboBoxMillCerfa->blockSignals(false);
  // The form year and the periods must be set before the loading, and Ouvrir comes last because it
  // works on loaded boxes.
  InitialiserPeriodes();
  ChargementRegroupement(true);
  Ouvrir();
}

// The flag is only handed on to Charger. The warning depends on the text MessageVerification
// returns, and comes after the display so that the amounts are already on screen behind it.
void TFicheReintegDeducIS::ChargementRegroupement(bool PasEditionTIQR) {
  BitBtnCalculIS->setVisible(ImpositionDossier() != 'R');
  Charger(PasEditionTIQR);
  Afficher();
  // Every loading shows the form from its first lines again.
  for (QScrollArea* defilement : findChildren<QScrollArea*>()) defilement->verticalScrollBar()->setValue(0);
  const std::string message = MessageVerification();
  if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
}

void TFicheReintegDeducIS::AfficherCase(const std::string& Ref, Currency Calcule, bool CalculeAVerifier, Currency Saisi,
                                        bool SaisiAVerifier, bool DetailDifferent) {
  // An unknown reference throws std::out_of_range here, whereas a missing entered label is normal
  // and ends the method after the computed amount.
  TLabelMonnaie* calc = FCalc.at(Ref);
  calc->SetMontant(Calcule);
  Colorer(*calc, CalculeAVerifier, false);
  TLabelMonnaie* sais = LabelSais(Ref);
  if (sais == nullptr) return;
  sais->SetMontant(Saisi);
  if (SaisiAVerifier || DetailDifferent)
    Colorer(*sais, SaisiAVerifier, DetailDifferent);
  else
    ColorerLabelMonnaie(*sais);
  BasculerLabelsMonnaie(*sais, *calc);
}

}  // namespace kel
