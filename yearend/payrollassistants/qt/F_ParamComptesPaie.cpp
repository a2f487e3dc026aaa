// The accounts settings dialogs of the compensatory rest and the remuneration payable (see F_ParamComptesPaie.h).
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "accounting/ValeursRevision.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"

namespace kel {

// Builds the account dialogs from a table of lines: the base constructor makes an edit, a root
// label and a chooser button per line, and the derived classes supply the table and the calls that
// load, reset and save. Position ties it together: line i of the table, Comptes[i], Racines[i] and
// entry i of the account array must mean the same account. Charger fills the edits when the window
// is shown and after the reset button; Enregistrer reads them back through Textes on OK.
bool ChoisirComptePaie(QLineEdit& Edit, const std::string& Racine) {
  // An empty root, or one made only of zeros, ends as the pattern "%", which filters nothing;
  // "6410" becomes "641%", while "63" is kept whole.
  std::string racine = Trim(Racine);
  while (!racine.empty() && racine.back() == '0') racine.pop_back();
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_COMPTA");
  requete.SetSQL("SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE " + KELValSQLJet::Instance().Texte(racine + "%") +
                 " ORDER BY CPT_CODE");
  requete.Open();
  // Index 1 is CPT_LIB by its place in the SELECT, so reordering the columns would put the heading
  // on the wrong one.
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  return ChoisirCodeDansEdit(requete, Edit, "Sélection", "Code", ecUpperCase, 13);
}

QPushButton* BoutonComptePaie(QWidget* Parent, QHBoxLayout* Ligne, QLineEdit* Edit, QLabel* Racine) {
  auto* b = new QPushButton(QStringLiteral("..."), Parent);
  b->setFixedWidth(28);
  // Position 1 falls between the edit and the root label, so both must already be in Ligne.
  Ligne->insertWidget(1, b);
  // The root is read from the label at click time, not captured as text, because Charger rewrites
  // the last root after the button is made.
  QObject::connect(b, &QPushButton::clicked, Parent, [Edit, Racine] {
    ExecuterActionFenetre([Edit, Racine] { ChoisirComptePaie(*Edit, Racine->text().toStdString()); });
  });
  return b;
}

TFormParamComptesPaie::TFormParamComptesPaie(QWidget* Parent, const char* Nom, const std::vector<TLigne>& Lignes, bool AvecMode)
    : TKELForm(Parent) {
  setObjectName(Nom);
  setWindowTitle(QStringLiteral("Paramétrages des comptes"));
  auto* colonne = new QVBoxLayout(this);
  QGroupBox* boite = nullptr;
  QFormLayout* formulaire = nullptr;
  for (const TLigne& l : Lignes) {
    // Only the current box's title is compared, so lines of one group must be adjacent: A, A, B
    // gives two boxes, A, B, A gives three. A line with a null Groupe stays in the box already
    // open.
    if (boite == nullptr || (l.Groupe != nullptr && boite->title() != QString::fromUtf8(l.Groupe))) {
      boite = new QGroupBox(l.Groupe != nullptr ? QString::fromUtf8(l.Groupe) : QString(), this);
      formulaire = new QFormLayout(boite);
      colonne->addWidget(boite);
    }
    auto* ligne = new QHBoxLayout();
    auto* edit = new QLineEdit(boite);
    edit->setMaxLength(13);
    auto* racine = new QLabel(QString::fromUtf8(l.Racine), boite);
    ligne->addWidget(edit);
    ligne->addWidget(racine);
    Choix.push_back(BoutonComptePaie(boite, ligne, edit, racine));
    formulaire->addRow(QString::fromUtf8(l.Libelle), ligne);
    Comptes.push_back(edit);
    Racines.push_back(racine);
  }
  // Without AvecMode, ModeCalcul stays null; only a derived class that passes true may use it.
  if (AvecMode) {
    auto* mode = new QGroupBox(QStringLiteral("Gestion du calcul"), this);
    auto* radios = new QVBoxLayout(mode);
    ModeCalcul = new QButtonGroup(this);
    int id = 0;
    for (const char* t : {"Jours ouvrés (22 j.)", "Jours ouvrables (26 j.)"}) {
      auto* r = new QRadioButton(QString::fromUtf8(t), mode);
      // The ids follow the order of the captions, 0 for 22 days and 1 for 26, and Charger and
      // Enregistrer exchange them as the calculation mode.
      ModeCalcul->addButton(r, id++);
      radios->addWidget(r);
    }
    colonne->addWidget(mode);
  }
  BtnRetablir = new QPushButton(QStringLiteral("Rétablir les comptes par défaut"), this);
  colonne->addWidget(BtnRetablir);
  auto* boutons = new QHBoxLayout();
  BtnOk = new QPushButton(QStringLiteral("&OK"), this);
  BtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  colonne->addLayout(boutons);
  connect(BtnRetablir, &QPushButton::clicked, this, [this] {
    // Charger runs after either answer; re-reading replaces whatever was typed and not yet saved.
    if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) == mrYes) Retablir();
    Charger();
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    Enregistrer();
    done(QDialog::Accepted);
  });
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

std::vector<std::string> TFormParamComptesPaie::Textes() const {
  std::vector<std::string> t;
  for (const QLineEdit* e : Comptes) t.push_back(e->text().toStdString());
  return t;
}

// Loading waits for the show because Charger is pure virtual: during the base constructor the
// derived class does not exist yet. It precedes the base handler so that the edits are filled
// first.
void TFormParamComptesPaie::showEvent(QShowEvent* Event) {
  Charger();
  TKELForm::showEvent(Event);
}

// The order of these six lines is that of the arrays ComptesRTT returns and
// EnregistrerParametresRTT takes. The last root is left empty here because Charger reads it from
// the firm's table.
TFormAsRTTCompParamCpts::TFormAsRTTCompParamCpts(QWidget* Parent)
    : TFormParamComptesPaie(Parent, "FormAsRTTCompParamCpts",
                            {{"Montant de la provision", "R.T.T et repos comp.", "6412"},
                             {"Montant de la provision", "Dettes pour R.T.T et repos Comp.", "4282"},
                             {"Cotisations sociales", "Charges sociales", "645"},
                             {"Cotisations sociales", "Charges sociales sur R.T.T et repos Comp.", "4382"},
                             {"Cotisations fiscales", "Impôts, taxes, vers.", "63"},
                             {"Cotisations fiscales", "Charges fiscales sur R.T.T et repos Comp.", ""}},
                            true) {}

void TFormAsRTTCompParamCpts::Charger() {
  const std::array<std::string, 6> c = ComptesRTT();
  for (size_t i = 0; i < c.size(); ++i) Comptes[i]->setText(QString::fromStdString(c[i]));
  // This root depends on the dossier: the RTTCOMP_CPT row is picked by matching RTTCOMP_UTIL_NPC
  // with DossierSousNPC().
  Racines[5]->setText(QString::fromStdString(Trim(LireValeurCabinetTexte("RTTCOMP_CPT", "RTTCOMP_CF_2", nullptr,
                                                                          TFiltreCabinet{"RTTCOMP_UTIL_NPC", DossierSousNPC(), true}))));
  // Any stored mode other than 1 shows as button 0, so one of the two is checked after a load.
  ModeCalcul->button(ModeCalculRTT() == 1 ? 1 : 0)->setChecked(true);
}

void TFormAsRTTCompParamCpts::Retablir() { RetablirParametresRTT(); }

void TFormAsRTTCompParamCpts::Enregistrer() {
  const std::vector<std::string> t = Textes();
  std::array<std::string, 6> c;
  // Textes has one entry per line given to the constructor, so six lines are needed for this copy
  // to stay in range.
  for (size_t i = 0; i < c.size(); ++i) c[i] = t[i];
  EnregistrerParametresRTT(c, ModeCalcul->checkedId() == 1 ? 1 : 0);
}

TFormAsRemunAPayerParamCpts::TFormAsRemunAPayerParamCpts(QWidget* Parent)
    : TFormParamComptesPaie(Parent, "FormAsRemunAPayerParamCpts",
                            {{"Primes et indemnités", "Autres charges à payer", "4286"},
                             {"Cotisations sociales", "Cot. autres org. sociaux", "6458"},
                             {"Cotisations sociales", "Charges à payer (SS et autres org.)", "4386"},
                             {"Cotisations fiscales", "Impôts, taxes, vers.", "63"},
                             {"Cotisations fiscales", "Autres charges à payer", ""}},
                            false) {
  // Each group heads its lines: the account to use over the edits, the allowed root over the root labels.
  for (QGroupBox* boite : findChildren<QGroupBox*>()) {
    auto* formulaire = qobject_cast<QFormLayout*>(boite->layout());
    // The mode box has no form layout and would be skipped here, although this dialog is built
    // without it.
    if (formulaire == nullptr) continue;
    auto* titres = new QHBoxLayout();
    titres->addWidget(new QLabel(QStringLiteral("Compte à utiliser :"), boite));
    titres->addWidget(new QLabel(QStringLiteral("Racine autorisée : "), boite));
    // Row 0 pushes the account rows down by one, which is harmless because accounts are reached
    // through Comptes and never by form row.
    formulaire->insertRow(0, QString(), titres);
  }
}

void TFormAsRemunAPayerParamCpts::Charger() {
  const std::array<std::string, 5> c = ComptesRAP();
  for (size_t i = 0; i < c.size(); ++i) Comptes[i]->setText(QString::fromStdString(c[i]));
  // As in the other dialog, only the last root varies with the dossier; index 4 is the line
  // declared with an empty root.
  Racines[4]->setText(QString::fromStdString(
      Trim(LireValeurCabinetTexte("REM_A_PAYER_CPT", "REM_CF_2", nullptr, TFiltreCabinet{"REM_UTIL_NPC", DossierSousNPC(), true}))));
}

void TFormAsRemunAPayerParamCpts::Retablir() { RetablirComptesRAP(); }

void TFormAsRemunAPayerParamCpts::Enregistrer() {
  const std::vector<std::string> t = Textes();
  std::array<std::string, 5> c;
  for (size_t i = 0; i < c.size(); ++i) c[i] = t[i];
  EnregistrerComptesRAP(c);
}

}  // namespace kel
