// The distribution window of a settlement line (see F_TVARepartEncais.h).
#include "vat/qt/F_TVARepartEncais.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <set>
#include <string>

#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/F_ParamTVA.h"
#include "vat/qt/F_TVAEcritureEncais.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

// Lets the user spread one settlement line over VAT codes and return lines, or does it unattended
// during a lettering run. Both AfficherFeuille overloads load the line into FRepartition and go
// through Afficher, which fills the work table, reads it into FLignes and then either stores the
// rows at once or opens the modal grid. FLignes is the working copy and the grid mirrors it: an
// edited cell is written to its row, the row is recomputed by FRepartition and shown again.
// FRemplissage marks the texts the code itself writes, so that they are not taken for typing.
// Valider checks the rows, stores them and closes.
TFormTVARepartEncais* FormTVARepartEncais = nullptr;

namespace {

// These values are the grid's column numbers and follow the header labels. The order matters too:
// AfficherLigne right-aligns from ccTaux onwards.
enum TColonneRepart { ccOperation = 0, ccCode = 1, ccTaux = 2, ccTTC = 3, ccHT = 4, ccTVA = 5 };

std::string Monnaie(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaire); }

}  // namespace

TFormTVARepartEncais::TFormTVARepartEncais(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormTVARepartEncais");
  setWindowTitle("TVA sur encaissement");
  StaticTextCompte = new QLabel(this);
  StaticTextCompte->setObjectName("StaticTextCompte");
  StaticTextCompte->setStyleSheet("background-color: yellow");
  StaticTextDetailEcriture = new QLabel(this);
  StaticTextDetailEcriture->setObjectName("StaticTextDetailEcriture");
  DBGridRepart = new QTableWidget(0, 6, this);
  DBGridRepart->setObjectName("DBGridRepart");
  DBGridRepart->setHorizontalHeaderLabels({"Code Opération", "Code T.V.A.", "Taux T.V.A.", "Montant T.T.C.", "Montant H.T.",
                                           "Montant TVA"});
  DBGridRepart->horizontalHeader()->setSectionResizeMode(ccOperation, QHeaderView::Stretch);
  // The filter sees the keys before the table does; otherwise typing "+" on a cell would open its
  // editor instead of validating.
  DBGridRepart->installEventFilter(this);
  // itemChanged also fires when the code sets a text, which is why CelluleModifiee tests
  // FRemplissage first.
  connect(DBGridRepart, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { CelluleModifiee(i); });
  // The rate and the pre-tax amount are computed: entering either goes on to the amount.
  connect(DBGridRepart, &QTableWidget::currentCellChanged, this, [this](int Ligne, int Colonne, int, int) {
    // The move is queued so that it runs after the grid has finished changing its current cell,
    // not in the middle of that change.
    if (Ligne >= 0 && (Colonne == ccTaux || Colonne == ccHT))
      QMetaObject::invokeMethod(DBGridRepart, [this, Ligne] { DBGridRepart->setCurrentCell(Ligne, ccTTC); }, Qt::QueuedConnection);
  });
  LabelReglement = new QLabel(this);
  LabelReglement->setObjectName("LabelReglement");
  LabelSolde = new QLabel(this);
  LabelSolde->setObjectName("LabelSolde");
  LabelSolde->setToolTip(QString::fromUtf8("Le solde correspond à la partie du réglement sur les débits."));
  BitBtnEcriture = new QPushButton("&Ecriture...", this);
  BitBtnEcriture->setObjectName("BitBtnEcriture");
  BitBtnValider = new QPushButton("&Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setDefault(true);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  BitBtnAjouter = new QPushButton("&Ajouter", this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnSupprimer = new QPushButton("&Supprimer", this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  // An auto-default button becomes the dialog's default while it has the focus; switching this off
  // leaves that role to BitBtnValider.
  for (QPushButton* b : {BitBtnEcriture, BitBtnAnnuler, BitBtnAjouter, BitBtnSupprimer}) b->setAutoDefault(false);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { Executer([this] { Valider(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { Annuler(); });
  connect(BitBtnEcriture, &QPushButton::clicked, this, [this] { Executer([this] { ChoisirFactures(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(StaticTextCompte);
  principal->addWidget(StaticTextDetailEcriture);
  principal->addWidget(new QLabel(QString::fromUtf8("TVA sur encaissement : détail de la répartition des opérations (CA3 et CA12)"), this));
  principal->addWidget(new QLabel(QString::fromUtf8("Attention, même pour un dossier en multi-devise la saisie de l'encaissement se "
                                                    "fera toujours en Euros."), this));
  principal->addWidget(DBGridRepart, 1);
  auto* montants = new QHBoxLayout;
  montants->addWidget(new QLabel(QString::fromUtf8("Réglement en cours de répartition"), this));
  montants->addWidget(LabelReglement);
  montants->addStretch();
  montants->addWidget(new QLabel(QString::fromUtf8("Solde (TVA sur les débits)"), this));
  montants->addWidget(LabelSolde);
  principal->addLayout(montants);
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnEcriture, BitBtnAjouter, BitBtnSupprimer}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnValider);
  boutons->addWidget(BitBtnAnnuler);
  principal->addLayout(boutons);
  resize(822, 420);
  // A payment code without return line met while recovering the invoices: the user may go and set it.
  FRepartition.OuvrirParametrageTVA = [this](const std::string&) {
    // The text passed by the engine is not used: the settings window opens the same way whatever
    // it holds.
    TFormParamTVA parametrage(this);
    parametrage.ShowModal();
  };
  ApresCreation();
}

TFormTVARepartEncais::~TFormTVARepartEncais() = default;

// The flag follows the list, so an empty list also switches off the search by lettered invoices.
// Afficher passes one for a manual opening, which keeps the invoices of an earlier settlement out
// of it.
void TFormTVARepartEncais::SetLstLeCodeFacture(const std::vector<int32_t>& Codes) {
  FRepartition.LstLeCodeFacture = Codes;
  FRepartition.AvecFacturesLettrage = !Codes.empty();
}

// The window is reused from call to call, so any link to an entry generator is cleared before the
// stored line is loaded. A line that cannot be loaded gives its warning and false before Afficher
// has touched the work table.
bool TFormTVARepartEncais::AfficherFeuille(int32_t LeCode, bool RazTmp, bool ValiderAuto, TTypeTVAEncaissDecaiss Type,
                                           bool MultiReglt) {
  FRepartition.ModeMultiReglt = MultiReglt;
  FRepartition.Generateur = nullptr;
  FRepartition.IndiceLigne = -1;
  try {
    FRepartition.ChargerLigne(LeCode, Type);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    return false;
  }
  return Afficher(RazTmp, ValiderAuto);
}

// Same path as for a stored line, but FRepartition points to the caller's generator while the call
// lasts. The result stays false if loading raises a business error.
bool TFormTVARepartEncais::AfficherFeuille(IGenererEcriture& GenererEcriture, int32_t IndiceLigne, bool RazTmp,
                                           bool ValiderAuto, TTypeTVAEncaissDecaiss Type, bool MultiReglt) {
  FRepartition.ModeMultiReglt = MultiReglt;
  bool resultat = false;
  try {
    FRepartition.ChargerLigne(GenererEcriture, IndiceLigne, Type);
    resultat = Afficher(RazTmp, ValiderAuto);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  }
  // The generator is the caller's: it is not kept beyond the call.
  FRepartition.Generateur = nullptr;
  FRepartition.IndiceLigne = -1;
  return resultat;
}

// Returns true when the rows were stored, in automatic mode or through the window, and false when
// the user cancelled or an error was reported. The order matters: the lettering settings must
// reach FRepartition before ChargerLignes, and the rows must be read before the mode is finally
// decided.
bool TFormTVARepartEncais::Afficher(bool RazTmp, bool ValiderAuto) {
  FPresenceLTE_CODE = FPresenceLTD_CODE = false;
  FRepartition.FaireRepartDepuisLettrage = FaireRepartDepuisLettrage;
  if (!ValiderAuto) SetLstLeCodeFacture({});
  if (!FaireRepartDepuisLettrage) ForcerFermer = false;
  try {
    // A separate copy, because the mode can change on the way while ValiderAuto keeps what the
    // caller asked: a lettering run without rows turns automatique off and opens the window.
    bool automatique = ValiderAuto;
    // The wait window is shown when the work table is rebuilt; with RazTmp false the caller has
    // already prepared it.
    if (RazTmp) Patienter("AttenteChargement", [this, &automatique, RazTmp] { FRepartition.ChargerLignes(RazTmp, automatique); });
    else FRepartition.ChargerLignes(RazTmp, automatique);
    LireRangs();
    const bool encaissement = FRepartition.Type == TTypeTVAEncaissDecaiss::tedEncaissement;
    const auto presence = [this, encaissement] {
      // With a generator both flags keep the false set at the start. Otherwise the flag of the
      // current kind is set, LTE for a receipt and LTD for a payment, and the other stays false.
      if (FRepartition.Generateur != nullptr) return;
      (encaissement ? FPresenceLTE_CODE : FPresenceLTD_CODE) = FRepartition.PresenceLignes();
    };
    // A lettering run whose invoices gave nothing: the settlement is distributed by hand, unless the user chose to
    // leave the following ones on debits.
    if (ValiderAuto && FaireRepartDepuisLettrage && FLignes.empty()) {
      // Neither a window nor a store here: false goes back to the caller for this settlement, and
      // for the following ones without rows as long as ForcerFermer stays set.
      if (ForcerFermer) return false;
      automatique = false;
      FRepartition.ModeMultiReglt = false;
    }
    if (automatique) {
      // Automatic mode: the rows found are the distribution, without a window and without the checks.
      Patienter("AttenteEnregistrement", [this] { FRepartition.Enregistrer(FLignes); });
      // Asked after the store, so that the flag reflects the rows just written.
      presence();
      return true;
    }
    // The VAT is hidden for receipts, though AfficherLigne still fills its cells.
    DBGridRepart->setColumnHidden(ccTVA, encaissement);
    StaticTextCompte->setText(Q8(FRepartition.CptCode + " - " + LibelleCompte(FRepartition.CptCode)));
    StaticTextDetailEcriture->setText(Q8(FRepartition.Description()));
    // FRepartition holds the settlement with the opposite sign to the one displayed: a Solde of
    // -1200 shows as 1200.
    LabelReglement->setText(Q8(Monnaie(-FRepartition.Solde)));
    Remplir();
    DBGridRepart->setFocus();
    if (!FLignes.empty()) DBGridRepart->setCurrentCell(0, ccOperation);
    const bool ok = ExecuterModal(*this) == mrOk;
    // Asked after a cancellation as well, since the line may still have rows from an earlier
    // distribution.
    presence();
    return ok;
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    return false;
  } catch (const EAbort&) {
    // The wait window reported the failure of its work.
    return false;
  }
}

// The business error is caught inside the work, so the wait window does not see it, and is kept as
// an exception_ptr. Rethrown once Executer has returned, it reaches the caller with its type and
// message intact.
void TFormTVARepartEncais::Patienter(const char* Nom, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  std::exception_ptr gestion;
  attente.SurTraitement = [&Travail, &gestion](TAttente*) {
    try {
      Travail();
    } catch (const EGestion&) {
      gestion = std::current_exception();
    }
  };
  attente.Executer();
  if (gestion) std::rethrow_exception(gestion);
}

// Replaces FLignes with the content of the work table, so rows typed in the grid and not in that
// table are dropped. Rate, pre-tax amount and VAT are not read: Calculer works them out from the
// row, which is why it comes after the fields are copied.
void TFormTVARepartEncais::LireRangs() {
  FLignes.clear();
  for (const TLigneTVARepart& r : LireTableTVARepart()) {
    TLigneRepartReglement l;
    l.Operation = r.Operation;
    l.CodeTVA = r.CodeTVA;
    l.OperationIC = r.OperationIC;
    l.MtTTC = r.MtTTC;
    l.LeCodeSrc = r.LeCodeSrc;
    l.HLeCodeSrc = r.HLeCodeSrc;
    l.DateTaux = r.DateTaux;
    FRepartition.Calculer(l);
    FLignes.push_back(l);
  }
}

void TFormTVARepartEncais::ChoisirFactures() {
  CreerFiches().CreerFiche(FormTVAEcritureEncais);
  if (FormTVAEcritureEncais == nullptr) return;
  // The invoices the rows came from start ticked.
  std::set<int32_t> n, nm1;
  for (const TLigneRepartReglement& l : FLignes) {
    // A negative code means that the row has no source invoice on that side. The sets merge
    // repeats: three rows from invoice 15 tick it once.
    if (l.LeCodeSrc >= 0) n.insert(l.LeCodeSrc);
    if (l.HLeCodeSrc >= 0) nm1.insert(l.HLeCodeSrc);
  }
  FormTVAEcritureEncais->Selection().DefinirCochees(std::move(n), std::move(nm1));
  const bool ok = FRepartition.Generateur != nullptr
                      ? FormTVAEcritureEncais->AfficherFeuille(*FRepartition.Generateur, FRepartition.IndiceLigne, FRepartition.Type)
                      : FormTVAEcritureEncais->AfficherFeuille(FRepartition.LeCode, FRepartition.DateEcr, FRepartition.Monnaie,
                                                               FRepartition.CptCode, FRepartition.Solde, FRepartition.Type);
  // Given up: the rows in the grid stay as they were.
  if (!ok) return;
  LireRangs();
  Remplir();
  DBGridRepart->setFocus();
}

// The guard is up while the cells are written; without it each text set would come back through
// CelluleModifiee and be read as an entry.
void TFormTVARepartEncais::Remplir() {
  FRemplissage = true;
  DBGridRepart->setRowCount(static_cast<int>(FLignes.size()));
  for (int i = 0; i < static_cast<int>(FLignes.size()); ++i) AfficherLigne(i);
  FRemplissage = false;
  CalculerSolde();
}

void TFormTVARepartEncais::AfficherLigne(int Ligne) {
  // The earlier state is restored rather than false: called from Remplir, the guard must stay up
  // for the rows still to be written.
  const bool avant = FRemplissage;
  FRemplissage = true;
  const TLigneRepartReglement& l = FLignes[static_cast<size_t>(Ligne)];
  // The row's items are kept and their texts changed: a cell's own change signal may be what is running.
  const auto cellule = [&](int Colonne, const std::string& Texte, bool Modifiable) {
    if (QTableWidgetItem* present = DBGridRepart->item(Ligne, Colonne)) {
      // Flags, colour and alignment were set when the item was created and depend on the column
      // alone, so the text is enough here.
      present->setText(Q8(Texte));
      return;
    }
    auto* item = new QTableWidgetItem(Q8(Texte));
    if (!Modifiable) {
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (Colonne == ccTaux || Colonne == ccHT) item->setBackground(QColor(0xE0, 0xE0, 0xE0));
    }
    if (Colonne >= ccTaux) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridRepart->setItem(Ligne, Colonne, item);
  };
  cellule(ccOperation, l.Operation, true);
  cellule(ccCode, l.CodeTVA, true);
  cellule(ccTaux, Monnaie(l.Taux), false);
  cellule(ccTTC, Monnaie(l.MtTTC), true);
  cellule(ccHT, Monnaie(l.MtHT), false);
  cellule(ccTVA, Monnaie(l.MtTVA), false);
  FRemplissage = avant;
}

// Takes a typed cell into its row. The computed columns leave through the default case; for the
// others the row is recomputed and shown again, so that a code typed "a1" reads "A1" and the
// derived amounts follow.
void TFormTVARepartEncais::CelluleModifiee(QTableWidgetItem* Item) {
  if (FRemplissage || Item == nullptr) return;
  const int ligne = Item->row();
  if (ligne < 0 || ligne >= static_cast<int>(FLignes.size())) return;
  TLigneRepartReglement& l = FLignes[static_cast<size_t>(ligne)];
  const std::string texte = Trim(Item->text().toStdString());
  switch (Item->column()) {
    case ccOperation: l.Operation = texte; break;
    case ccCode: l.CodeTVA = UpperCase(texte); break;
    case ccTTC: {
      Currency montant;
      std::string sansBlancs;
      for (char c : texte)
        if (c != ' ') sansBlancs += c;
      // Spaces used as thousands separators were removed first, "1 250" giving "1250". A text that
      // still does not read as a number counts as 0.
      l.MtTTC = TryStrToCurr(sansBlancs, montant) ? KELFormater::ArrondiMonnetaire(montant) : Currency();
      break;
    }
    default: return;
  }
  Executer([&] { FRepartition.Calculer(l); });
  AfficherLigne(ligne);
  CalculerSolde();
}

void TFormTVARepartEncais::CalculerSolde() { LabelSolde->setText(Q8(Monnaie(FRepartition.Reste(FLignes)))); }

bool TFormTVARepartEncais::PosterLigne(int Ligne) {
  // No such row means nothing to refuse. This covers the empty grid, whose current row is -1, and
  // a row deleted before the queued call from the Enter key ran.
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return true;
  int colonne = 0;
  // An empty message accepts the row; otherwise colonne receives the cell to take the user back
  // to.
  const std::string message = FRepartition.ControlerLigne(FLignes[static_cast<size_t>(Ligne)], colonne);
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    DBGridRepart->setCurrentCell(Ligne, colonne);
    DBGridRepart->setFocus();
    return false;
  }
  AfficherLigne(Ligne);
  return true;
}

void TFormTVARepartEncais::Ajouter() {
  TLigneRepartReglement l;
  // The new row takes what is left to distribute: with 200 remaining it starts at 200. Its rate
  // and pre-tax amount stay at their defaults until a cell is edited, as Calculer is not called
  // here.
  l.MtTTC = FRepartition.Reste(FLignes);
  FLignes.push_back(l);
  Remplir();
  DBGridRepart->setCurrentCell(static_cast<int>(FLignes.size()) - 1, ccOperation);
  DBGridRepart->setFocus();
}

void TFormTVARepartEncais::Supprimer() {
  const int ligne = DBGridRepart->currentRow();
  if (ligne < 0 || ligne >= static_cast<int>(FLignes.size())) return;
  if (KelMessageDlg::Afficher("Voulez-vous supprimer cette ligne ?", mtConfirmation, mbYesNo) != mrYes) return;
  // The row leaves the working list alone; the stored distribution changes when the window is
  // validated.
  FLignes.erase(FLignes.begin() + ligne);
  Remplir();
}

// Stops at the first refused row, then at a total the user does not accept, so nothing is written
// before both checks have passed. An empty QuestionTotal means that the total needs no
// confirmation.
void TFormTVARepartEncais::Valider() {
  for (int i = 0; i < static_cast<int>(FLignes.size()); ++i)
    if (!PosterLigne(i)) return;
  const std::string question = FRepartition.QuestionTotal(FLignes);
  if (!question.empty() && KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  // A failed store shows its error and leaves the window open with its rows; the line keeps its earlier rows.
  Patienter("AttenteEnregistrement", [this] { FRepartition.Enregistrer(FLignes); });
  done(mrOk);
}

void TFormTVARepartEncais::Annuler() {
  if (FaireRepartDepuisLettrage) {
    if (KelMessageDlg::Afficher("Si vous fermez cette fenêtre, toutes les affectations manuelles suivantes seront réalisées "
                                "sur les débits.\r\nVoulez-vous continuer ?",
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    // Afficher reads this for the next settlements of the run and then leaves without opening the
    // window when they have no rows.
    ForcerFermer = true;
  }
  // done, not reject: reject is overridden to call this method and would start it again.
  done(mrCancel);
}

bool TFormTVARepartEncais::eventFilter(QObject* Objet, QEvent* Evenement) {
  // Keys typed in a cell's editor go to the editor, not here.
  if (Objet != DBGridRepart || Evenement->type() != QEvent::KeyPress)
    return TFicheBDD::eventFilter(Objet, Evenement);
  auto* k = static_cast<QKeyEvent*>(Evenement);
  const int ligne = DBGridRepart->currentRow(), colonne = DBGridRepart->currentColumn();
  // The text is tested rather than the key code, so the main keyboard and the numeric keypad both
  // work.
  if (k->text() == "+") {
    if (BitBtnValider->isEnabled()) BitBtnValider->click();
    return true;
  }
  if (k->key() == Qt::Key_Delete) {
    // Going through the button means that a disabled button also disables the key.
    BitBtnSupprimer->click();
    return true;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    // The rate column is skipped, being computed: the path is column 0, 1, then 3.
    if (colonne == ccOperation) DBGridRepart->setCurrentCell(ligne, ccCode);
    else if (colonne == ccCode) DBGridRepart->setCurrentCell(ligne, ccTTC);
    // The cell's editor writes its text after this key: the row is posted once it has.
    else if (colonne == ccTTC)
      QMetaObject::invokeMethod(this, [this, ligne] { Executer([&] { PosterLigne(ligne); }); }, Qt::QueuedConnection);
    // Enter is consumed in the other columns too; passed on, it could reach the dialog and press
    // the default button, validating the window.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// Covers "+" when the focus is outside the grid, whose own keys are handled by eventFilter.
void TFormTVARepartEncais::keyPressEvent(QKeyEvent* Evenement) {
  if (Evenement->text() == "+" && BitBtnValider->isEnabled()) {
    BitBtnValider->click();
    return;
  }
  TFicheBDD::keyPressEvent(Evenement);
}

}  // namespace kel
