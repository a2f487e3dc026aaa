// The analytic split frame of the year-end cards (see FrameSaisieAnaOri.h).
#include "accounting/analytic/qt/FrameSaisieAnaOri.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QVBoxLayout>

#include <memory>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

// Edits an analytic split inside a host window, as sections on up to three levels or as one
// automatic distribution key. Charger and Initialiser both go through Afficher, which fills the
// controls while FChargement silences the change notices. After that, the user's edits, choices
// and even focus reach the host through Modifie and OnModification. VerifierSaisieAna validates
// the input and leaves either the sections or the key in the FSec and FCrCode members, the other
// side being emptied.
std::string LibelleCleRepartitionAuto(const std::string& Code) {
  // A blank code is answered without a query, which lets the constructor's clear button and
  // Afficher call this for "no key".
  if (Trim(Code).empty()) return "Aucune clé";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CR_LIB FROM CLE_REPARTITION WHERE CR_CODE = :CODE AND CR_AUTO = :AUTO", false);
  // Both parameters must be set before Open. Because of the filter on CR_AUTO, a key that exists
  // but is not automatic is reported as not identified, like a missing one.
  q->ParamByName("CODE").SetAsString(Trim(Code));
  q->ParamByName("AUTO").SetAsBoolean(true);
  q->Open();
  if (q->IsEmpty()) return "Clé non identifiée";
  // The label is shown on one line. "\r\n" is replaced first: "A\r\nB" gives "A B", whereas
  // starting with "\n" would leave a stray "\r" before the space.
  return StringReplace(StringReplace(q->FieldByName("CR_LIB").AsString(), "\r\n", " ", rfReplaceAll), "\n", " ",
                       rfReplaceAll);
}

// Bundles what the section check needs to create a section: the user's right and a way to ask for
// a text. Parent is captured as a plain pointer, so the result must not be used once that widget
// is destroyed.
TCreationSectionsAna CreationSectionsAnaQt(QWidget* Parent) {
  TCreationSectionsAna c;
  c.Droit = AutoriserFonctionDossier(CodeCollaborateur(), "CPAN", CodeDossierEnCours());
  c.Saisir = [Parent](const std::string& Titre, const std::string& Invite, std::string& Valeur) {
    bool ok = false;
    const QString t = QInputDialog::getText(Parent, QString::fromStdString(Titre), QString::fromStdString(Invite),
                                            QLineEdit::Normal, QString::fromStdString(Valeur), &ok);
    // Valeur goes in as the proposed text and is replaced on OK only; after a cancel the caller
    // still has its proposal.
    if (ok) Valeur = t.toStdString();
    return ok;
  };
  return c;
}

TFrameSaisieAnaOri::TFrameSaisieAnaOri(QWidget* Parent) : QWidget(Parent) {
  setObjectName("FrameSaisieAnaOri");
  RadioSections = new QRadioButton("Sections", this);
  RadioSections->setObjectName("RadioSections");
  RadioCle = new QRadioButton(QString::fromUtf8("Clé de répartition"), this);
  RadioCle->setObjectName("RadioCle");
  // Checked before the connections below: the handler calls AfficherMode, which needs panels that
  // are not created yet.
  RadioSections->setChecked(true);
  auto* modes = new QHBoxLayout;
  modes->addWidget(RadioSections);
  modes->addWidget(RadioCle);
  modes->addStretch();
  for (QRadioButton* r : {RadioSections, RadioCle})
    connect(r, &QRadioButton::toggled, this, [this](bool Coche) {
      // A switch emits toggled twice, once for the button that goes off and once for the one that
      // comes on; reacting to the latter gives one refresh and one notice. Unlike clicked, toggled
      // also fires on setChecked, so Afficher triggers it too.
      if (!Coche) return;
      AfficherMode();
      Modifie();
    });

  PanelSections = new QWidget(this);
  auto* fs = new QFormLayout(PanelSections);
  fs->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < 3; ++i) {
    EditSEC[i] = new QLineEdit(PanelSections);
    EditSEC[i]->setObjectName(QString("EditSEC%1").arg(i + 1));
    EditSEC[i]->setMaxLength(20);
    LabelsNiveaux[i] = new QLabel(QString("Niveau %1").arg(i + 1), PanelSections);
    fs->addRow(LabelsNiveaux[i], EditSEC[i]);
    // textEdited is emitted for the user's typing and not for setText, so rewriting the text in
    // capitals does not call this handler again.
    connect(EditSEC[i], &QLineEdit::textEdited, this, [this, i](const QString& Texte) {
      // The codes are typed in capitals.
      if (Texte != Texte.toUpper()) {
        // setText sends the cursor to the end. Typing b between the letters of "AC" gives "AbC"
        // with the cursor at 2; it becomes "ABC" and the cursor is put back at 2.
        const int curseur = EditSEC[i]->cursorPosition();
        EditSEC[i]->setText(Texte.toUpper());
        EditSEC[i]->setCursorPosition(curseur);
      }
      Modifie();
    });
  }
  BitBtnRechSection = new QPushButton("...", PanelSections);
  BitBtnRechSection->setObjectName("BitBtnRechSection");
  BitBtnEffacerSections = new QPushButton("X", PanelSections);
  BitBtnEffacerSections->setObjectName("BitBtnEffacerSections");
  BitBtnEffacerSections->setToolTip(QString::fromUtf8("Effacer la sélection"));
  auto* boutonsSections = new QHBoxLayout;
  boutonsSections->addWidget(BitBtnRechSection);
  boutonsSections->addWidget(BitBtnEffacerSections);
  boutonsSections->addStretch();
  fs->addRow(boutonsSections);
  connect(BitBtnEffacerSections, &QPushButton::clicked, this, [this] {
    for (QLineEdit* e : EditSEC) e->clear();
    // Needed because clear does not emit textEdited.
    Modifie();
  });
  connect(BitBtnRechSection, &QPushButton::clicked, this, [this] {
    // Generic so that one body serves both search classes: they need only offer N1, N2, N3,
    // DatabaseName and Executer. The current codes are the starting point, and a cancelled search
    // changes nothing and notifies no one.
    auto choisir = [this](auto Recherche) {
      Recherche.N1 = EditSEC[0]->text().toStdString();
      Recherche.N2 = EditSEC[1]->text().toStdString();
      Recherche.N3 = EditSEC[2]->text().toStdString();
      Recherche.DatabaseName = "DB_D_COMPTA";
      if (!Recherche.Executer()) return;
      EditSEC[0]->setText(QString::fromStdString(Recherche.N1));
      EditSEC[1]->setText(QString::fromStdString(Recherche.N2));
      EditSEC[2]->setText(QString::fromStdString(Recherche.N3));
      Modifie();
    };
    // Errors from the search or from reading the hierarchy setting are shown here, as they must
    // not leave a slot through Qt's event loop.
    try {
      if (AnalytiqueHierarchique())
        choisir(TRechSectionAna());
      else
        choisir(TRechSectionAnaNonHierarchique());
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  });

  PanelCle = new QWidget(this);
  EditCR_CODE = new QLineEdit(PanelCle);
  EditCR_CODE->setObjectName("EditCR_CODE");
  EditCR_CODE->setReadOnly(true);
  BitBtnChoixCle = new QPushButton("...", PanelCle);
  BitBtnChoixCle->setObjectName("BitBtnChoixCle");
  LabelCR_CODE = new QLabel(PanelCle);
  LabelCR_CODE->setObjectName("LabelCR_CODE");
  BitBtnEffacerCle = new QPushButton("X", PanelCle);
  BitBtnEffacerCle->setObjectName("BitBtnEffacerCle");
  BitBtnEffacerCle->setToolTip(QString::fromUtf8("Effacer la sélection"));
  connect(BitBtnEffacerCle, &QPushButton::clicked, this, [this] {
    EditCR_CODE->clear();
    LabelCR_CODE->setText(QString::fromStdString(LibelleCleRepartitionAuto("")));
    Modifie();
  });
  auto* lc = new QHBoxLayout(PanelCle);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->addWidget(EditCR_CODE);
  lc->addWidget(BitBtnChoixCle);
  lc->addWidget(BitBtnEffacerCle);
  lc->addWidget(LabelCR_CODE, 1);
  connect(BitBtnChoixCle, &QPushButton::clicked, this, [this] {
    try {
      // Holds the current key on the way into the chooser and the chosen one on the way out.
      std::string code = Trim(EditCR_CODE->text().toStdString());
      // Only the automatic keys may be chosen here.
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT CR_CODE FROM CLE_REPARTITION WHERE CR_AUTO = :AUTO", false);
      q->ParamByName("AUTO").SetAsBoolean(true);
      q->Open();
      // With no automatic key the user is told why, instead of being given an empty list.
      if (q->IsEmpty()) {
        KelMessageDlg::Afficher("Aucune clé de répartition automatique présente dans le paramétrage de l'analytique !",
                                mtInformation, mbOKSeul);
        return;
      }
      bool automatique = false;
      if (!ChoisirCleRepartition(true, QString::fromUtf8("Clé de répartition").toStdString(), code, automatique))
        return;
      EditCR_CODE->setText(QString::fromStdString(code));
      LabelCR_CODE->setText(QString::fromStdString(LibelleCleRepartitionAuto(code)));
      Modifie();
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    }
  });

  auto* l = new QVBoxLayout(this);
  l->addLayout(modes);
  l->addWidget(PanelSections);
  l->addWidget(PanelCle);
  l->addStretch();
  // Watching these controls lets eventFilter report focus as well as changes. A new input control
  // has to be added here to behave the same way.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioSections, RadioCle, EditSEC[0], EditSEC[1], EditSEC[2],
                                                     BitBtnRechSection, EditCR_CODE, BitBtnChoixCle,
                                                     BitBtnEffacerSections, BitBtnEffacerCle})
    w->installEventFilter(this);
  // Last, because it touches both panels, the edits and their labels.
  AfficherMode();
}

// Entering a control already counts as a modification, before anything is typed. The event is then
// passed on to the base, so the control still gets its focus.
bool TFrameSaisieAnaOri::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn) Modifie();
  return QWidget::eventFilter(Objet, Event);
}

void TFrameSaisieAnaOri::Modifie() {
  // Silent while Afficher is filling the controls, and when the host has set no callback.
  if (!FChargement && OnModification) OnModification();
}

void TFrameSaisieAnaOri::AfficherMode() {
  const bool cle = RadioCle->isChecked();
  PanelSections->setVisible(!cle);
  PanelCle->setVisible(cle);
  // Asked again at each call, so the frame follows the current setting. With 2 levels the third
  // edit and its label are hidden. The arrays start at 0 but LibelleNiveauAna counts from 1, hence
  // i + 1.
  const int32_t niveaux = NombreNiveauxAna();
  for (int32_t i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    EditSEC[k]->setVisible(i < niveaux);
    LabelsNiveaux[k]->setVisible(i < niveaux);
    if (i < niveaux) LabelsNiveaux[k]->setText(QString::fromStdString(LibelleNiveauAna(i + 1)));
  }
}

// An empty key also selects the "Sections" mode.
void TFrameSaisieAnaOri::Initialiser() { Afficher("", "", "", ""); }

void TFrameSaisieAnaOri::Charger(TMemTable& Table) {
  // A table being inserted into can count as empty although its new row has fields to read, so
  // dsInsert is let through. A closed table, or an empty one in another state, resets the frame.
  if (!Table.Active() || (Table.IsEmpty() && Table.State() != dsInsert)) {
    Initialiser();
    return;
  }
  Afficher(Table.FieldByName("SEC_N1").AsString(), Table.FieldByName("SEC_N2").AsString(),
           Table.FieldByName("SEC_N3").AsString(), Table.FieldByName("CR_CODE").AsString());
}

void TFrameSaisieAnaOri::Afficher(const std::string& N1, const std::string& N2, const std::string& N3,
                                  const std::string& CrCode) {
  // Raised before the first control changes and lowered at the very end: the setChecked below may
  // emit toggled, which would otherwise tell the host of a change the user did not make.
  FChargement = true;
  const std::string codes[3] = {Trim(N1), Trim(N2), Trim(N3)};
  // A row with a key shows its key only: the sections stay out of the edits.
  const bool cle = !Trim(CrCode).empty();
  for (size_t i = 0; i < 3; ++i) EditSEC[i]->setText(cle ? QString() : QString::fromStdString(codes[i]));
  EditCR_CODE->setText(QString::fromStdString(Trim(CrCode)));
  LabelCR_CODE->setText(QString::fromStdString(LibelleCleRepartitionAuto(CrCode)));
  (Trim(CrCode).empty() ? RadioSections : RadioCle)->setChecked(true);
  // Called explicitly since setChecked emits nothing when the button was already checked.
  AfficherMode();
  // The members keep the row's sections even when a key hides them from the edits: with section
  // "A" and key "K1", the edits are empty but FSecN1 is "A" until the next VerifierSaisieAna.
  FSecN1 = codes[0], FSecN2 = codes[1], FSecN3 = codes[2];
  FCrCode = Trim(CrCode);
  FChargement = false;
}

bool TFrameSaisieAnaOri::VerifierSaisieAna() {
  // Emptied first, so a refusal leaves no earlier result behind and only the mode in use is
  // filled.
  FSecN1.clear(), FSecN2.clear(), FSecN3.clear(), FCrCode.clear();
  if (RadioCle->isChecked()) {
    // An empty key is accepted, meaning no split.
    FCrCode = Trim(EditCR_CODE->text().toStdString());
    return true;
  }
  // Capped at 3, the size of the arrays and the number of edits.
  const int32_t niveaux = std::min<int32_t>(NombreNiveauxAna(), 3);
  std::array<std::string, 3> n;
  for (size_t i = 0; i < 3; ++i)
    n[i] = static_cast<int32_t>(i) < niveaux ? Trim(EditSEC[i]->text().toStdString()) : std::string();
  // Leaving every level blank is allowed here; it is a partial input that is refused. With two
  // levels and "A" typed in the first, i = 1 is found empty and EditSEC2 gets the focus.
  const bool saisie = !n[0].empty() || !n[1].empty() || !n[2].empty();
  // Every level in use is asked for, hierarchical or not.
  if (saisie) {
    for (int32_t i = 0; i < niveaux; ++i)
      if (n[static_cast<size_t>(i)].empty()) {
        KelMessageDlg::Afficher("Tous les niveaux doivent être précisés !", mtWarning, mbOKSeul);
        EditSEC[static_cast<size_t>(i)]->setFocus();
        return false;
      }
  }
  const TCreationSectionsAna creation = CreationSectionsAnaQt(this);
  // Returns 0 when the sections are accepted, otherwise a level counted from 1: a refusal of 2
  // puts the focus on EditSEC[1].
  const int32_t refus = ControlerSectionsSaisiesAna(n, &creation, true);
  if (refus != 0) {
    // Any code that is empty in n after the check is wiped from its edit too, so the screen
    // matches what was retained.
    for (size_t i = 0; i < 3; ++i)
      if (n[i].empty()) EditSEC[i]->clear();
    EditSEC[static_cast<size_t>(refus - 1)]->setFocus();
    return false;
  }
  // Taken from n rather than from the edits, so levels beyond those in use stay empty even if a
  // hidden edit holds text.
  FSecN1 = n[0], FSecN2 = n[1], FSecN3 = n[2];
  return true;
}

}  // namespace kel
