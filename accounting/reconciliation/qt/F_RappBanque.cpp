// The bank reconciliation window (see F_RappBanque.h).
#include "accounting/reconciliation/qt/F_RappBanque.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "accounting/reconciliation/SelectionRapprochement.h"
#include "accounting/reconciliation/qt/F_RechercheSommeRapp.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

enum TColonne { cDate, cPiece, cLib, cCompte, cJournal, cDebit, cR, cCredit, cDebitOrg, cCreditOrg, cNombre };
const char* const Titres[cNombre] = {"Date", "Pièce", "Libellé", "N° compte", "Journal", "Débit", "R", "Crédit",
                                     "Débit origine", "Crédit origine"};

std::string Argent(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// The code's row of the chart: false when absent; Actif: CPT_ACT is "O".
bool CompteDuPlan(const std::string& Compte, bool& Actif) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_ACT FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  if (q->Eof()) return false;
  Actif = q->FieldByName("CPT_ACT").AsString() == "O";
  return true;
}

}  // namespace

TFormRappBanque::TFormRappBanque(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRappBanque");
  setMinimumSize(835, 530);
  auto* l = new QVBoxLayout(this);
  auto* entete = new QGridLayout();
  LabelJournal = new QLabel(this);
  LabelLibJournal = new QLabel(this);
  EditDateReleve = new QLineEdit(this);
  EditDateReleve->setObjectName("EditDateReleve");
  EditDateReleve->setReadOnly(true);
  EditDateReleve->setInputMask("99/99/9999");
  EditMonnaieSoldeReleve = new TEditMonnaie(this);
  EditMonnaieSoldeReleve->setObjectName("EditMonnaieSoldeReleve");
  EditMonnaieSoldeReleve->setMaxLength(13);
  EditMonnaieSoldeReleve->setToolTip(QStringLiteral("Appuyez sur F12 pour activer le mode calculatrice"));
  LabelSoldeComptable = new TLabelMonnaie(this);
  LabelSoldeComptable->setObjectName("LabelSoldeComptable");
  LabelEcart = new TLabelMonnaie(this);
  LabelEcart->setObjectName("LabelEcart");
  for (QLabel* m : {static_cast<QLabel*>(LabelSoldeComptable), static_cast<QLabel*>(LabelEcart)})
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelDernierRapp = new QLabel(this);
  LabelDernierRapp->setObjectName("LabelDernierRapp");
  entete->addWidget(LabelJournal, 0, 0);
  entete->addWidget(LabelLibJournal, 0, 1);
  entete->addWidget(new QLabel(QStringLiteral("Date de relevé"), this), 1, 0);
  entete->addWidget(EditDateReleve, 1, 1);
  entete->addWidget(new QLabel(QStringLiteral("Solde du relevé"), this), 2, 0);
  entete->addWidget(EditMonnaieSoldeReleve, 2, 1);
  entete->addWidget(new QLabel(QStringLiteral("Solde comptable"), this), 1, 2);
  entete->addWidget(LabelSoldeComptable, 1, 3);
  entete->addWidget(new QLabel(QStringLiteral("Ecart de rapprochement"), this), 2, 2);
  entete->addWidget(LabelEcart, 2, 3);
  entete->addWidget(LabelDernierRapp, 3, 0, 1, 4);
  l->addLayout(entete);

  auto* centre = new QHBoxLayout();
  DBGridEcritureJournal = new QTableWidget(0, cNombre, this);
  DBGridEcritureJournal->setObjectName("DBGridEcritureJournal");
  DBGridEcritureJournal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridEcritureJournal->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEcritureJournal->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridEcritureJournal->setToolTip(QStringLiteral("Cliquer dans le titre des colonnes pour changer l'ordre de tri"));
  for (int c = 0; c < cNombre; ++c)
    DBGridEcritureJournal->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(Titres[c])));
  centre->addWidget(DBGridEcritureJournal, 1);
  auto* droite = new QVBoxLayout();
  const auto bouton = [&](const char* Nom, const char* Texte, const char* Bulle) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    if (Bulle) b->setToolTip(QString::fromUtf8(Bulle));
    droite->addWidget(b);
    return b;
  };
  BitBtnPointer = bouton("BitBtnPointer", "&Pointer", "Pointer une écriture");
  BitBtnValider = bouton("BitBtnValider", "Valider", "Valider le rapprochement");
  BitBtnRechercheSomme = bouton("BitBtnRechercheSomme", "&Rech. Som.", nullptr);
  droite->addStretch();
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer", "Quitter la fenêtre");
  centre->addLayout(droite);
  l->addLayout(centre, 1);

  auto* bas = new QHBoxLayout();
  CheckBoxEcRappVis = new QCheckBox(QStringLiteral("Ecritures pointées &visibles"), this);
  CheckBoxEcRappVis->setObjectName("CheckBoxEcRappVis");
  LabelSommeSelection = new QLabel(QStringLiteral("Somme de la sélection"), this);
  LabelMontantSelection = new TLabelMonnaie(this);
  LabelMontantSelection->setObjectName("LabelMontantSelection");
  bas->addWidget(CheckBoxEcRappVis);
  bas->addStretch();
  bas->addWidget(LabelSommeSelection);
  bas->addWidget(LabelMontantSelection);
  l->addLayout(bas);

  FRecherche = std::make_unique<TFormRechercheSommeRapp>(this);
  connect(BitBtnPointer, &QPushButton::clicked, this, &TFormRappBanque::PointerSelection);
  connect(BitBtnValider, &QPushButton::clicked, this, &TFormRappBanque::Valider);
  connect(BitBtnRechercheSomme, &QPushButton::clicked, this, &TFormRappBanque::RechercherSomme);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
  connect(CheckBoxEcRappVis, &QCheckBox::toggled, this, [this] {
    Remplir();
    if (DBGridEcritureJournal->rowCount() > 0) DBGridEcritureJournal->setCurrentCell(0, 0);
    DBGridEcritureJournal->clearSelection();
    CalculerSommeSelection();
  });
  connect(DBGridEcritureJournal->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormRappBanque::TitreClic);
  connect(DBGridEcritureJournal, &QTableWidget::itemSelectionChanged, this, [this] {
    CalculerSommeSelection();
    ActualiserBoutonPointer();
  });
  connect(DBGridEcritureJournal, &QTableWidget::currentCellChanged, this, [this] { ActualiserBoutonPointer(); });
  connect(DBGridEcritureJournal, &QTableWidget::cellDoubleClicked, this, [this](int, int) { PointerSelection(); });
  connect(EditMonnaieSoldeReleve, &QLineEdit::editingFinished, this, [this] {
    EditMonnaieSoldeReleve->Valider();
    if (!FRapp) return;
    FRapp->SetSoldeReleve(EditMonnaieSoldeReleve->Montant());
    AfficherEcart();
  });
}

TFormRappBanque::~TFormRappBanque() = default;

bool TFormRappBanque::AfficherFeuille() {
  const TApprocheRapp approche = ApprocheRapprochement();
  const auto refus = [](const char* Message) {
    AfficherMessage(Message, mtWarning, mbOKSeul);
    return false;
  };
  bool actif = false;
  if (approche == TApprocheRapp::Journal) {
    LabelJournal->setText(QStringLiteral("Journal de trésorerie"));
    std::string compte;
    if (!CompteJournalRapp(FJnlCptCode, compte)) return refus("Le journal n'est pas trouvé");
    if (compte.empty()) return refus("Le compte de trésorerie n'est pas renseigné !");
    if (!CompteDuPlan(compte, actif)) return refus("Le compte de trésorerie n'existe pas !");
    if (!actif) return refus("Le compte de trésorerie est inactif !");
  } else {
    LabelJournal->setText(QStringLiteral("Compte de trésorerie"));
    if (!CompteDuPlan(FJnlCptCode, actif)) return refus("Le compte de trésorerie sélectionné n'existe pas !");
    if (!actif) return refus("Le compte de trésorerie sélectionné est inactif !");
  }
  TDateTime date = 0;
  if (!TryStrToDate(FDateReleve, date)) return refus("Date incorrecte !");
  FRapp = std::make_unique<TRapprochementBancaire>(approche, FJnlCptCode, date, FSoldeReleve, FSomConnu);
  FRapp->ChargerLignes();
  setWindowTitle(FSomConnu ? QStringLiteral("Rapprochement de banque par sommes connues de la banque")
                           : QStringLiteral("Rapprochement de banque par sommes non-connues de la banque"));
  if (FRapp->Lignes().empty()) {
    AfficherMessage("Aucune écriture à rapprocher !", mtInformation, mbOKSeul);
    return false;
  }
  DBGridEcritureJournal->setColumnHidden(cCompte, approche == TApprocheRapp::Compte);
  DBGridEcritureJournal->setColumnHidden(cJournal, approche == TApprocheRapp::Journal);
  FormShow();
  ExecuterModal(*this);
  if (SurFermeture) SurFermeture();
  return true;
}

void TFormRappBanque::FormShow() {
  FSortie = false;
  FFermetureAcceptee = false;
  LabelLibJournal->setText(QString::fromStdString(LibelleCode));
  EditMonnaieSoldeReleve->SetMontant(FSoldeReleve);
  LabelDernierRapp->clear();
  const TDateTime dernier = DernierRapp(FJnlCptCode, false);
  if (ExisteReleveRapp(FJnlCptCode, dernier))
    LabelDernierRapp->setText(QString::fromStdString("Dernier rapprochement : relevé du " + DateToStr(dernier) +
                                                     " d'un montant de " + Argent(SoldeRapp(FJnlCptCode, dernier))));
  EditDateReleve->setText(QString::fromStdString(FDateReleve));
  LabelSoldeComptable->SetMontant(FRapp->SoldeComptable());
  if (FRecupRappro && FIdRappro >= 0) FRapp->Reprendre(FIdRappro);
  FRapp->InitialiserSoldeNP();
  CheckBoxEcRappVis->setChecked(false);
  FIndexEnCours = "DateKey";
  TitreClic(cDate);
  AfficherEcart();
  DBGridEcritureJournal->setFocus();
}

std::vector<std::string> TFormRappBanque::IdsAffiches() const {
  std::vector<std::string> ids;
  for (int i = 0; i < DBGridEcritureJournal->rowCount(); ++i)
    ids.push_back(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString());
  return ids;
}

void TFormRappBanque::Remplir() {
  std::vector<const TLigneRapp*> lignes;
  for (const TLigneRapp& l : FRapp->Lignes())
    if (CheckBoxEcRappVis->isChecked() || !FRapp->EstCochee(l.Id)) lignes.push_back(&l);
  const std::string index = FIndexEnCours;
  std::sort(lignes.begin(), lignes.end(), [&index](const TLigneRapp* a, const TLigneRapp* b) {
    if (index == "PieceKey") return std::tie(a->Piece, a->EcrCode, a->LeCode) < std::tie(b->Piece, b->EcrCode, b->LeCode);
    if (index == "LibKey") return std::tie(a->Lib, a->EcrCode, a->LeCode) < std::tie(b->Lib, b->EcrCode, b->LeCode);
    if (index == "DebitKey")
      return std::tie(a->Debit, a->Credit, a->EcrCode, a->LeCode) < std::tie(b->Debit, b->Credit, b->EcrCode, b->LeCode);
    if (index == "CreditKey")
      return std::tie(a->Credit, a->Debit, a->EcrCode, a->LeCode) < std::tie(b->Credit, b->Debit, b->EcrCode, b->LeCode);
    return std::tie(a->Date, a->EcrCode, a->LeCode) < std::tie(b->Date, b->EcrCode, b->LeCode);
  });
  QSignalBlocker bloqueur(DBGridEcritureJournal);
  DBGridEcritureJournal->clearSelection();
  DBGridEcritureJournal->setRowCount(static_cast<int>(lignes.size()));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const TLigneRapp& l = *lignes[static_cast<size_t>(i)];
    const std::string textes[cNombre] = {DateToStr(l.Date), l.Piece, l.Lib, l.Compte, l.JournalLib, Argent(l.Debit),
                                         FRapp->EstCochee(l.Id) ? "X" : "", Argent(l.Credit), Argent(l.DebitOrg),
                                         Argent(l.CreditOrg)};
    for (int c = 0; c < cNombre; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
      if (c == cDebit || c == cCredit || c == cDebitOrg || c == cCreditOrg)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridEcritureJournal->setItem(i, c, item);
    }
    DBGridEcritureJournal->item(i, cDate)->setData(Qt::UserRole, QString::fromStdString(l.Id));
  }
}

void TFormRappBanque::AfficherEcart() {
  const Currency ecart = FRapp->Ecart();
  LabelEcart->SetMontant(ecart);
  BitBtnValider->setEnabled(ecart == Currency());
}

void TFormRappBanque::CalculerSommeSelection() {
  if (!FRapp) return;
  const QList<QTableWidgetSelectionRange> plages = DBGridEcritureJournal->selectedRanges();
  Currency somme;
  bool selection = false;
  for (const QTableWidgetSelectionRange& p : plages)
    for (int i = p.topRow(); i <= p.bottomRow(); ++i) {
      selection = true;
      if (const TLigneRapp* l = FRapp->Ligne(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString()))
        somme += MontantSigneRapp(FRapp->Approche(), *l);
    }
  LabelSommeSelection->setEnabled(selection);
  LabelMontantSelection->setEnabled(selection);
  LabelMontantSelection->SetMontant(somme);
}

void TFormRappBanque::ActualiserBoutonPointer() {
  const int ligne = DBGridEcritureJournal->currentRow();
  const bool cochee = FRapp && ligne >= 0 && ligne < DBGridEcritureJournal->rowCount() &&
                      FRapp->EstCochee(DBGridEcritureJournal->item(ligne, cDate)->data(Qt::UserRole).toString().toStdString());
  BitBtnPointer->setText(cochee ? QStringLiteral("&Dépointer") : QStringLiteral("&Pointer"));
  BitBtnPointer->setToolTip(cochee ? QStringLiteral("Dépointer un enregistrement") : QStringLiteral("Pointer un enregistrement"));
}

std::vector<std::string> TFormRappBanque::IdsSelection() const {
  std::set<int> rangs;
  for (const QTableWidgetSelectionRange& p : DBGridEcritureJournal->selectedRanges())
    for (int i = p.topRow(); i <= p.bottomRow(); ++i) rangs.insert(i);
  if (rangs.empty() && DBGridEcritureJournal->currentRow() >= 0) rangs.insert(DBGridEcritureJournal->currentRow());
  std::vector<std::string> ids;
  for (int i : rangs) ids.push_back(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString());
  return ids;
}

void TFormRappBanque::PointerSelection() {
  if (!FRapp || DBGridEcritureJournal->rowCount() == 0) return;
  const std::vector<std::string> ids = IdsSelection();
  if (ids.empty()) return;
  const bool cocher = std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return !FRapp->EstCochee(id); });
  const bool decocher = std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return FRapp->EstCochee(id); });
  if (cocher && decocher) {
    AfficherMessage("La sélection comprend des lignes rapprochées et non rapprochées !\r\nSeules les lignes à rapprocher "
                    "OU à dérapprocher doivent être sélectionnées.",
                    mtWarning, mbOKSeul);
    DBGridEcritureJournal->clearSelection();
    return;
  }
  FSortie = true;
  // The row after the last of the selection, to go on with once the ticked lines are hidden.
  const std::vector<std::string> affiches = IdsAffiches();
  std::string suivante;
  auto dernier = std::find(affiches.begin(), affiches.end(), ids.back());
  for (auto it = dernier == affiches.end() ? affiches.end() : dernier + 1; it != affiches.end(); ++it)
    if (!FRapp->EstCochee(*it) && std::find(ids.begin(), ids.end(), *it) == ids.end()) {
      suivante = *it;
      break;
    }
  for (const std::string& id : ids) {
    if (cocher) FRapp->Cocher(id);
    else FRapp->Decocher(id);
  }
  AfficherEcart();
  Remplir();
  const std::vector<std::string> apres = IdsAffiches();
  const std::string cible = CheckBoxEcRappVis->isChecked() ? ids.back() : suivante;
  auto it = std::find(apres.begin(), apres.end(), cible);
  if (!apres.empty()) {
    const int rang = it == apres.end() ? 0 : static_cast<int>(it - apres.begin());
    DBGridEcritureJournal->setCurrentCell(rang, 0);
    if (it != apres.end() && !CheckBoxEcRappVis->isChecked()) DBGridEcritureJournal->selectRow(rang);
    else DBGridEcritureJournal->clearSelection();
  }
  CalculerSommeSelection();
  ActualiserBoutonPointer();
}

void TFormRappBanque::TitreClic(int Colonne) {
  const char* index = nullptr;
  switch (Colonne) {
    case cDate: index = "DateKey"; break;
    case cPiece: index = "PieceKey"; break;
    case cLib: index = "LibKey"; break;
    case cDebit: index = "DebitKey"; break;
    case cCredit: index = "CreditKey"; break;
    default: return;
  }
  for (int c = 0; c <= cCredit; ++c) {
    QTableWidgetItem* t = DBGridEcritureJournal->horizontalHeaderItem(c);
    QFont police = t->font();
    police.setBold(c == Colonne);
    t->setFont(police);
    t->setText(QString::fromUtf8(Titres[c]) + (c == Colonne ? QStringLiteral(">") : QString()));
  }
  FIndexEnCours = index;
  Remplir();
  DBGridEcritureJournal->clearSelection();
}

void TFormRappBanque::Valider() {
  if (!FRapp || FRapp->Ecart() != Currency()) return;
  FIdRappro = FRapp->Valider();
  FSortie = false;
  FFermetureAcceptee = true;
  accept();
}

void TFormRappBanque::RechercherSomme() {
  const int ligne = DBGridEcritureJournal->currentRow();
  if (!FRapp || ligne < 0) return;
  const TLigneRapp* courante = FRapp->Ligne(DBGridEcritureJournal->item(ligne, cDate)->data(Qt::UserRole).toString().toStdString());
  if (!courante) return;
  FRecherche->FSomRef = courante->Debit != Currency() ? courante->Debit : courante->Credit;
  FRecherche->FDictionaryEcrCoche = &FRapp->Cochees();
  FRecherche->AfficherFeuille();
  if (FRecherche->FLeCode == 0) return;
  // The chosen line found again by its date, entry and line code, whatever the current sort.
  const std::vector<std::string> affiches = IdsAffiches();
  for (int i = 0; i < static_cast<int>(affiches.size()); ++i) {
    const TLigneRapp* l = FRapp->Ligne(affiches[static_cast<size_t>(i)]);
    if (l && l->LeCode == FRecherche->FLeCode && l->EcrCode == FRecherche->FEcrCode && l->Date == FRecherche->FEcrDate) {
      DBGridEcritureJournal->clearSelection();
      DBGridEcritureJournal->setCurrentCell(i, 0);
      DBGridEcritureJournal->selectRow(i);
      PointerSelection();
      return;
    }
  }
}

bool TFormRappBanque::FormCloseQuery() {
  if (FFermetureAcceptee || !FSortie) return true;
  const int r = AfficherMessage(FRecupRappro ? "Souhaitez-vous sauvegarder les modifications du rapprochement en cours ?"
                                             : "Souhaitez-vous sauvegarder le rapprochement pour le reprendre ultérieurement ?",
                                mtConfirmation, mbYesNoCancel);
  if (r == mrCancel || r == mrNone) return false;
  if (r == mrYes) FIdRappro = FRapp->Sauvegarder();
  FFermetureAcceptee = true;
  return true;
}

void TFormRappBanque::closeEvent(QCloseEvent* Event) {
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  TFicheBDD::closeEvent(Event);
}

void TFormRappBanque::reject() {
  if (FormCloseQuery()) TFicheBDD::reject();
}

}  // namespace kel
