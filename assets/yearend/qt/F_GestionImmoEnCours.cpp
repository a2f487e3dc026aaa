// The assets-in-progress window (see F_GestionImmoEnCours.h).
#include "assets/yearend/qt/F_GestionImmoEnCours.h"
#include "assets/yearend/qt/F_EditionSurAmortissement40Pct.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "assets/card/qt/F_SaisieImmobilisations.h"
#include "assets/subsidies/qt/F_SaisieSubventionEquipement.h"
#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/OutilsCloture.h"
#include "assets/yearend/qt/F_ParamEditionSubvention.h"
#include "dossier/DroitsCollaborateur.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// Drives the window that turns ticked lines of assets in progress into one new asset. Preparer
// loads the lines into FLignes, whose indexes are the grid's row numbers; Cocher keeps a line's
// Select flag, its tick and FTotalValeur in step and copies the total into the entry value. Saisie
// gathers the fields into one record, which both the state of the validate button and Valider put
// to ValidationEnCoursPossible. Valider then runs the transfer and the preview of its entry, and
// the last function hands these windows to the cards.
QString TexteMontantEnCours(Currency C) { return QString::fromStdString(KELFormater::Nombre(C, ktcMonnetaire)); }

Currency LireMontantEnCours(const QLineEdit& Edit) {
  Currency c;
  LireMontantSaisi(Edit.text().toStdString(), c);
  return c;
}

// A "." typed in the quantity becomes the decimal comma.
class TFiltrePointQuantite : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    // The test is on the text and not on the key code, so the dot of the numeric keypad counts
    // too. insert replaces any selection and puts the comma at the cursor; returning true keeps
    // the dot itself out of the field.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->text() == ".") {
      if (auto* e = qobject_cast<QLineEdit*>(Objet)) e->insert(",");
      return true;
    }
    return false;
  }
};

// The space key moves to the same column of the next line.
class TFiltreEspaceLigneSuivante : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Space) return false;
    auto* g = qobject_cast<QTableWidget*>(Objet);
    if (g == nullptr) return false;
    // With no current cell, row and column are -1: the row becomes 0 and max brings the column to
    // 0. On the last row nothing moves, yet the key is still swallowed, so the grid's own use of
    // the space bar does not run.
    if (g->currentRow() + 1 < g->rowCount()) g->setCurrentCell(g->currentRow() + 1, std::max(0, g->currentColumn()));
    return true;
  }
};

}  // namespace

TFormGestionImmoEnCours::TFormGestionImmoEnCours(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionImmoEnCours");
  setWindowTitle("Gestion des Immobilisations en cours");
  AdvColumnGridEcr23 = new QTableWidget(0, NbColonnes, this);
  AdvColumnGridEcr23->setObjectName("AdvColumnGridEcr23");
  AdvColumnGridEcr23->setHorizontalHeaderLabels(
      {"", "Compte", QString::fromUtf8("Libellé"), "EC.", "Date", "Valeur", "LE_CODE"});
  AdvColumnGridEcr23->setColumnHidden(colLeCode, true);
  AdvColumnGridEcr23->installEventFilter(new TFiltreEspaceLigneSuivante(AdvColumnGridEcr23));
  EditNumImmo = Edit(this, "EditNumImmo", false);
  EditNumCompte = Edit(this, "EditNumCompte", false);
  BitBtnCompte = Bouton(this, "BitBtnCompte", "...");
  EditDesignation = Edit(this, "EditDesignation", false);
  MaskEditDate = Edit(this, "MaskEditDate", false);
  // The mask's blanks are spaces, which QLineEdit::text() leaves out: a field without digits still
  // reads as its two slashes.
  MaskEditDate->setInputMask("99/99/0000; ");
  EditMonnaieValeurEntree = Edit(this, "EditMonnaieValeurEntree", false);
  EditMonnaieQteImmo = Edit(this, "EditMonnaieQteImmo", false);
  EditMonnaieQteImmo->installEventFilter(new TFiltrePointQuantite(EditMonnaieQteImmo));
  EditMonnaieTotalValeur = Edit(this, "EditMonnaieTotalValeur", true);
  BitBtnValider = Bouton(this, "BitBtnValider", "&Valider");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");

  // setText does not emit textEdited, so this rewriting cannot call itself.
  connect(EditNumImmo, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) EditNumImmo->setText(t.toUpper());
  });
  // textChanged fires for setText as well as for typing, so the values written by Preparer and
  // Cocher also refresh the button.
  for (QLineEdit* e : {EditNumImmo, EditNumCompte, MaskEditDate, EditMonnaieValeurEntree, EditMonnaieQteImmo})
    connect(e, &QLineEdit::textChanged, this, [this] { ActiverValider(); });
  // itemChanged comes for changes made by code too; FRemplissage lets through only those of the
  // user.
  connect(AdvColumnGridEcr23, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (!FRemplissage && i->column() == colCoche) Cocher(i->row(), i->checkState() == Qt::Checked);
  });
  connect(BitBtnCompte, &QPushButton::clicked, this, [this] {
    Executer([this] {
      std::string compte = EditNumCompte->text().toStdString();
      if (ChoisirCompteRacines({"2"}, compte)) EditNumCompte->setText(QString::fromStdString(compte));
    });
  });
  connect(BitBtnValider, &QPushButton::clicked, this, [this] {
    Executer([this] { Valider(); });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("N° immobilisation"), EditNumImmo);
  auto* compte = new QHBoxLayout;
  compte->addWidget(EditNumCompte);
  compte->addWidget(BitBtnCompte);
  champs->addRow("Compte", compte);
  champs->addRow(QString::fromUtf8("Désignation"), EditDesignation);
  champs->addRow("Date", MaskEditDate);
  champs->addRow(QString::fromUtf8("Valeur d'entrée"), EditMonnaieValeurEntree);
  champs->addRow(QString::fromUtf8("Quantité"), EditMonnaieQteImmo);
  champs->addRow("Total :", EditMonnaieTotalValeur);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(AdvColumnGridEcr23);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormGestionImmoEnCours::Preparer() {
  // The time of day is cut off, as Saisie does with the typed date, so both are whole days.
  const TDateTime aujourdhui = std::floor(Now());
  EditMonnaieQteImmo->setText("1,00");
  // The total restarts at zero together with the boxes, which are all set unchecked below; from
  // there Cocher only adds or takes away one line at a time.
  FTotalValeur = Currency();
  EditDesignation->clear();
  EditNumCompte->clear();
  EditNumImmo->setText(QString::fromStdString(NumeroterImmobilisation(aujourdhui)));
  MaskEditDate->setText(QString::fromStdString(FormatDateTime("dd/mm/yyyy", aujourdhui)));
  EditMonnaieTotalValeur->setText(TexteMontantEnCours(Currency()));
  EditMonnaieValeurEntree->setText(TexteMontantEnCours(Currency()));
  FLignes = ChargerLignesEnCours();
  FRemplissage = true;
  QTableWidget& g = *AdvColumnGridEcr23;
  g.setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < g.rowCount(); ++r) {
    const TLigneEnCours& l = FLignes[static_cast<size_t>(r)];
    const QString textes[] = {"", QString::fromStdString(l.Compte), QString::fromStdString(l.Lib), "",
                              l.Date > 0 ? QString::fromStdString(FormatDateTime("dd/mm/yyyy", l.Date)) : QString(),
                              TexteMontantEnCours(l.Valeur), QString::number(l.LeCode)};
    for (int c = 0; c < NbColonnes; ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      // Only the editable flag is removed: the items stay enabled and checkable, so the box in the
      // first column still answers to a click.
      i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      if (c == colCoche) i->setCheckState(Qt::Unchecked);
      if (c == colValeur) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g.setItem(r, c, i);
    }
    auto* ecriture = new QToolButton(&g);
    ecriture->setObjectName("BoutonEcr");
    ecriture->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ecriture->setToolTip(QString::fromUtf8("Visualiser l'écriture"));
    // The code is copied into the handler, because l refers into FLignes, which the next Preparer
    // replaces.
    const int32_t ecrCode = l.EcrCode;
    connect(ecriture, &QToolButton::clicked, this, [ecrCode] { Executer([ecrCode] { VisualiserEcritureORI(ecrCode); }); });
    g.setCellWidget(r, colEcr, ecriture);
  }
  FRemplissage = false;
  ActiverValider();
  EditNumImmo->setFocus();
}

// Works for a click as for a call from code: the row must exist, since at() throws beyond the
// lines. A line already in the wanted state is left alone, so its value is never counted twice.
// With lines of 1 000,00 and 250,00 ticked the total is 1 250,00; unticking the first leaves
// 250,00.
void TFormGestionImmoEnCours::Cocher(int Ligne, bool Coche) {
  TLigneEnCours& l = FLignes.at(static_cast<size_t>(Ligne));
  if (l.Select == Coche) return;
  l.Select = Coche;
  FTotalValeur += Coche ? l.Valeur : -l.Valeur;
  // setCheckState emits itemChanged at once; the flag keeps the handler from calling back here.
  FRemplissage = true;
  AdvColumnGridEcr23->item(Ligne, colCoche)->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
  FRemplissage = false;
  EditMonnaieTotalValeur->setText(TexteMontantEnCours(FTotalValeur));
  // An entry value typed by hand is replaced by the total at the next tick or untick.
  EditMonnaieValeurEntree->setText(TexteMontantEnCours(FTotalValeur));
}

TImmoEnCours TFormGestionImmoEnCours::Saisie() const {
  TImmoEnCours i;
  i.ImNum = Trim(EditNumImmo->text().toStdString());
  i.Compte = Trim(EditNumCompte->text().toStdString());
  i.Designation = EditDesignation->text().toStdString();
  TDateTime d = 0;
  // A date that cannot be read becomes 0.
  i.Date = TryStrToDate(Trim(MaskEditDate->text().toStdString()), d) ? std::floor(d) : 0;
  i.Quantite = LireMontantEnCours(*EditMonnaieQteImmo);
  i.Valeur = LireMontantEnCours(*EditMonnaieValeurEntree);
  return i;
}

void TFormGestionImmoEnCours::ActiverValider() { BitBtnValider->setEnabled(ValidationEnCoursPossible(Saisie())); }

// The two early returns keep the window open: the first when the fields are not complete enough,
// the second with the focus put back on the date. The fields are read once into immo, so the
// checks, the transfer and the card all work on the same values.
bool TFormGestionImmoEnCours::Valider() {
  const TImmoEnCours immo = Saisie();
  if (!ValidationEnCoursPossible(immo)) return false;
  if (!ControlerDateEnCours(immo.Date)) {
    MaskEditDate->setFocus();
    return false;
  }
  // From here the window closes whatever happens.
  struct TFermeture {
    TFormGestionImmoEnCours* Form;
    // The destructor runs on each way out of Valider, an exception included. It is declared before
    // the generator, so the generator is destroyed first and the window closes last.
    ~TFermeture() { Form->done(mrOk); }
  } fermeture{this};
  TGenererEcritureAssistant generateur;
  // The lines go in with the Select flags that Cocher set. What comes back in t is needed below to
  // undo the lettering.
  const TTransfertEnCours t = TransfererImmoEnCours(immo, FLignes, QuestionMessage, generateur);
  if (t.ImmoCreee && generateur.NombreEcritureAGenerer() > 0) {
    generateur.Previsualiser();
    // Left without generating: the lines come back among the assets in progress; the asset stays.
    if (!generateur.Transfert()) AnnulerLettrageEnCours(t);
  }
  // The card opens modally over this window, which closes only when the function ends. It needs
  // the "ISAI" right, and is left out when the window was itself opened from the card.
  if (!FDepuisSaisiImmo && AutoriserFonction("ISAI")) {
    TFormSaisieImmobilisations fiche(this);
    fiche.AfficherFeuille(immo.ImNum, false, 0);
  }
  return true;
}

void InstallerClotureImmoQt() {
  InstallerApercuSuiviSurAmort40Pct();
  DefinirEditionSubvention([](QWidget* Parent, int Edition, const std::string& Preselection) {
    TFormParamEditionSubvention f(Parent);
    f.FSubSel = Preselection;
    // The edition comes as a plain int and is cast back, so callers must pass values of
    // TChoixEditionSubvention.
    f.AfficherFeuille(static_cast<TChoixEditionSubvention>(Edition));
  });
  DefinirTransfertImmoEnCours([](QWidget* Parent) {
    TFormGestionImmoEnCours f(Parent);
    // Set before the modal run, because Valider reads it while the window is open. Preparer also
    // has to come first: the constructor leaves the grid and the fields empty.
    f.FDepuisSaisiImmo = true;
    f.Preparer();
    ExecuterModal(f);
  });
}

}  // namespace kel
