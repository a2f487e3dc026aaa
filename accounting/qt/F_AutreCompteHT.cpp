// The alternative excluding-VAT accounts' window (see F_AutreCompteHT.h).
#include "accounting/qt/F_AutreCompteHT.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <map>

#include "accounting/AutreCompteHT.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// Maintains, for one account, the list of excluding-VAT accounts offered with it, sorted by
// frequency of use or in an order set by the user. Preparer sets the account and the mode, and has
// to run before the list means anything. Each action then writes to AUTRE_COMPTE_HT, directly or
// through a helper, and calls Rafraichir, which reads the list again and keeps the same account
// selected where it can. The radio buttons hold the mode, which decides the sort and whether rows
// can be moved or added.
enum { ColHTCompte, ColHTIntitule, ColHTPourcentage, ColHTFrequence, ColHTOrdre };



// Account codes are joined into the SQL text of this window, and each passes through here to
// become a text literal. A new statement should do the same.
std::string LitteralHT(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }

}  // namespace

TFormAutreCompteHT::TFormAutreCompteHT(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAutreCompteHT");
  setWindowTitle(QString::fromUtf8("Multi hors-taxe pour la saisie comptable"));
  LabelCompte = new QLabel(this);
  LabelCompte->setObjectName("LabelCompte");
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  auto* mode = new QGroupBox(QString::fromUtf8("Présenter les comptes hors taxe "), this);
  RadioAuto = new QRadioButton(QString::fromUtf8("Par ordre de fréquence d'utilisation (mode automatique)"), mode);
  RadioAuto->setObjectName("RadioAuto");
  RadioManuel = new QRadioButton(QString::fromUtf8("Dans un ordre  défini par l'utilisateur (mode manuel) "), mode);
  RadioManuel->setObjectName("RadioManuel");
  auto* lMode = new QVBoxLayout(mode);
  lMode->addWidget(RadioAuto);
  lMode->addWidget(RadioManuel);
  // Only a user's click triggers ChangerMode; Preparer sets the buttons from code and calls
  // Rafraichir itself.
  connect(RadioAuto, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { ChangerMode(); }); });
  connect(RadioManuel, &QRadioButton::clicked, this, [this] { comptesqt::Executer([this] { ChangerMode(); }); });

  Grille = new QTableWidget(0, 5, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({"Compte HT", QString::fromUtf8("Intitulé"), QString::fromUtf8("Fréquence (%)"),
                                     QString::fromUtf8("Fréquence"), "Ordre"});
  // The two hidden columns hold raw values. Deplacer reads the order numbers back from the last
  // one, so it has to stay filled although nobody sees it.
  Grille->setColumnHidden(ColHTFrequence, true);
  Grille->setColumnHidden(ColHTOrdre, true);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setStretchLastSection(false);
  Grille->setColumnWidth(ColHTCompte, 100);
  Grille->setColumnWidth(ColHTIntitule, 220);
  Grille->setColumnWidth(ColHTPourcentage, 100);
  // Needed for eventFilter to see the grid's keys before the grid does.
  Grille->installEventFilter(this);
  // The buttons this handler uses are created just below. That works because an empty grid has no
  // current cell to change before rows are added.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { MettreAJourBoutons(); });

  BtnMonter = comptesqt::Bouton(this, "BtnMonter", "▲");
  BtnDescendre = comptesqt::Bouton(this, "BtnDescendre", "▼");
  BtnAjouter = comptesqt::Bouton(this, "BtnAjouter", "Ajouter un compte HT");
  BtnSupprimer = comptesqt::Bouton(this, "BtnSupprimer", "Supprimer le compte HT");
  BtnReinitialiser = comptesqt::Bouton(this, "BtnReinitialiser", "Réinitialisation de la liste des comptes HT...");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  MarqueInformation = new QLabel("?", this);
  MarqueInformation->setObjectName("MarqueInformation");
  connect(BtnMonter, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(true); }); });
  connect(BtnDescendre, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Deplacer(false); }); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Ajouter(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Supprimer(); }); });
  connect(BtnReinitialiser, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Reinitialiser(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* entete = new QHBoxLayout;
  entete->addWidget(LabelCompte);
  entete->addWidget(LabelLibelle, 1);
  entete->addWidget(MarqueInformation);
  auto* fleches = new QVBoxLayout;
  fleches->addStretch();
  fleches->addWidget(BtnMonter);
  fleches->addWidget(BtnDescendre);
  fleches->addStretch();
  auto* centre = new QHBoxLayout;
  centre->addWidget(Grille, 1);
  centre->addLayout(fleches);
  auto* bas = new QHBoxLayout;
  bas->addWidget(BtnAjouter);
  bas->addWidget(BtnSupprimer);
  bas->addWidget(BtnReinitialiser);
  bas->addStretch();
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(entete);
  principal->addWidget(mode);
  principal->addLayout(centre, 1);
  principal->addLayout(bas);
  resize(620, 380);
  ApresCreation();
}

TFormAutreCompteHT::~TFormAutreCompteHT() = default;

// Preparer does everything except the showing, so the list can be made ready without opening the
// window.
int TFormAutreCompteHT::AfficherFeuille(const std::string& Compte, const std::string& Libelle, bool AppelDepuisKELFact,
                                        const std::string& CompteHT, bool Auto) {
  Preparer(Compte, Libelle, AppelDepuisKELFact, CompteHT, Auto);
  return ExecuterModal(*this);
}

// The order of the steps matters: the reference account is inserted before the renumbering so that
// it is included, and the list is read last. The mode has to be set before that reading, since
// Rafraichir takes its sort from RadioAuto.
void TFormAutreCompteHT::Preparer(const std::string& Compte, const std::string& Libelle, bool AppelDepuisKELFact,
                                  const std::string& CompteHT, bool Auto) {
  FCompte = Compte;
  // Kept for Supprimer, which asks about the reference account as long as this is not empty.
  FCptCodeRef = CompteHT;
  LabelCompte->setText(QString::fromStdString(Compte));
  LabelLibelle->setText(QString::fromStdString(Libelle));
  // In manual mode without AppelDepuisKELFact, the reference account is not inserted and the list
  // stays as stored.
  if (Auto || AppelDepuisKELFact) InsererCompteReferenceHT(Compte, CompteHT);
  {
    const QSignalBlocker a(RadioAuto), b(RadioManuel);
    RadioAuto->setChecked(Auto);
    RadioManuel->setChecked(!Auto);
  }
  // Accounts can be added by hand in manual mode only; ChangerMode applies the same rule when the
  // user switches.
  BtnAjouter->setVisible(!Auto);
  RenumeroterOrdresHT(Compte, Auto);
  Rafraichir();
  MarqueInformation->setToolTip(QString::fromUtf8(
      "La liste des comptes HT est créée pour les dossiers utilisant la gestion automatique de la TVA, et uniquement en "
      "création d'écriture sur les journaux de type achat et vente en mode pièce.\n"
      "Si vous décochez cette option, utiliser les flèches pour paramétrer l'ordre de présentation."));
}

void TFormAutreCompteHT::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  MettreAJourBoutons();
}

// Automatic mode sorts by descending frequency and manual mode by order number. Both use the
// account code to separate equal values, so ties are listed the same way each time.
void TFormAutreCompteHT::Rafraichir() {
  // The selection is remembered by code, not by row, because the row may change. An account moved
  // from row 2 to row 1 stays selected, and pressing the arrow again moves it further.
  const std::string courant = CompteHTCourant();
  // The total has to be known before the loop, where each row's percentage is computed from it.
  FSommeFrequence = SommeFrequencesHT(FCompte);
  // The labels of the list's accounts; an account no longer in the chart gets none.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT A.ACH_CPT_CODE, A.ACH_FREQUENCE, A.ACH_ORDRE, C.CPT_LIB FROM AUTRE_COMPTE_HT A LEFT JOIN COMPTE C "
                     "ON A.ACH_CPT_CODE = C.CPT_CODE WHERE A.CPT_CODE = " +
                         LitteralHT(FCompte) +
                         (RadioAuto->isChecked() ? " ORDER BY A.ACH_FREQUENCE DESC, A.ACH_CPT_CODE"
                                                 : " ORDER BY A.ACH_ORDRE, A.ACH_CPT_CODE"));
  Grille->setRowCount(0);
  // Row 0 is the fallback when the remembered account is gone, for instance after a deletion.
  int ligne = 0, choisie = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    const std::string compte = q->FieldByName("ACH_CPT_CODE").AsString();
    // A null frequency counts as 0.
    const int frequence = q->FieldByName("ACH_FREQUENCE").IsNull() ? 0 : q->FieldByName("ACH_FREQUENCE").AsInteger();
    Grille->insertRow(ligne);
    Grille->setItem(ligne, ColHTCompte, new QTableWidgetItem(QString::fromStdString(compte)));
    Grille->setItem(ligne, ColHTIntitule, new QTableWidgetItem(QString::fromStdString(q->FieldByName("CPT_LIB").AsString())));
    auto* pourcentage = new QTableWidgetItem(QString::fromStdString(
        KELFormater::Nombre(PourcentageFrequenceHT(frequence, FSommeFrequence), ktcMonnetaire)));
    pourcentage->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(ligne, ColHTPourcentage, pourcentage);
    Grille->setItem(ligne, ColHTFrequence, new QTableWidgetItem(QString::number(frequence)));
    Grille->setItem(ligne, ColHTOrdre, new QTableWidgetItem(QString::number(q->FieldByName("ACH_ORDRE").AsInteger())));
    if (compte == courant) choisie = ligne;
  }
  if (Grille->rowCount() > 0) Grille->selectRow(choisie);
  // Called explicitly because an empty list selects no row, yet its buttons still have to be
  // disabled.
  MettreAJourBoutons();
}

// Gives an empty string when there is no current row, which matches no listed account in
// Rafraichir.
std::string TFormAutreCompteHT::CompteHTCourant() const {
  const int ligne = Grille->currentRow();
  const QTableWidgetItem* item = ligne >= 0 ? Grille->item(ligne, ColHTCompte) : nullptr;
  return item != nullptr ? item->text().toStdString() : std::string();
}

// With 5 rows in manual mode, row 0 can't go up and row 4 can't go down, as 4 < 4 is false. A
// current row of -1 disables both arrows. Deleting and resetting depend only on the list having
// rows.
void TFormAutreCompteHT::MettreAJourBoutons() {
  const bool manuel = RadioManuel->isChecked();
  const int ligne = Grille->currentRow();
  BtnMonter->setEnabled(manuel && ligne > 0);
  BtnDescendre->setEnabled(manuel && ligne >= 0 && ligne < Grille->rowCount() - 1);
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
  BtnReinitialiser->setEnabled(Grille->rowCount() > 0);
}

// Switching changes the sort and the add button but writes nothing, so the manual order is found
// again on returning to manual mode.
void TFormAutreCompteHT::ChangerMode() {
  BtnAjouter->setVisible(RadioManuel->isChecked());
  Rafraichir();
}

// Moves the current account by exchanging its order number with its neighbour's. With numbers 2
// and 3, the first account gets 3 and the second 2. The numbers have to differ: exchanging equal
// ones would leave both rows in place.
void TFormAutreCompteHT::Deplacer(bool VersLeHaut) {
  const int ligne = Grille->currentRow();
  const int autre = VersLeHaut ? ligne - 1 : ligne + 1;
  // Repeats the conditions of the arrow buttons, so a call made in automatic mode or at either end
  // of the list has no effect.
  if (!RadioManuel->isChecked() || ligne < 0 || autre < 0 || autre >= Grille->rowCount()) return;
  const std::string a = Grille->item(ligne, ColHTCompte)->text().toStdString();
  const std::string b = Grille->item(autre, ColHTCompte)->text().toStdString();
  // Both numbers come from the grid before the first update, so the second statement still has the
  // original value to write. They are inserted as plain numbers, without quotes.
  const std::string ordreA = Grille->item(ligne, ColHTOrdre)->text().toStdString();
  const std::string ordreB = Grille->item(autre, ColHTOrdre)->text().toStdString();
  const std::string compte = LitteralHT(FCompte);
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE AUTRE_COMPTE_HT SET ACH_ORDRE = %s WHERE CPT_CODE = %s AND ACH_CPT_CODE = %s",
                                            ordreB, compte, LitteralHT(a)));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE AUTRE_COMPTE_HT SET ACH_ORDRE = %s WHERE CPT_CODE = %s AND ACH_CPT_CODE = %s",
                                            ordreA, compte, LitteralHT(b)));
  Rafraichir();
}

void TFormAutreCompteHT::Ajouter() {
  // Offers the accounts whose code starts with 6 or 7; in this SQL dialect the wildcard is * and
  // not %.
  std::unique_ptr<TKELQuery> comptes = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE LIKE \"6*\" OR CPT_CODE LIKE \"7*\" ORDER BY CPT_CODE");
  comptes->FieldByName("CPT_CODE").SetDisplayLabel("N° de compte");
  comptes->FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  // The source points to the query without owning it, so both have to outlive the chooser that
  // uses them.
  TDataSource source;
  source.SetDataSet(comptes.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  // This is the display label given to CPT_CODE above, not the field name.
  choix.NomChamp = "N° de compte";
  if (!choix.Executer() || comptes->IsEmpty()) return;
  const std::string choisi = comptes->FieldByName("CPT_CODE").AsString();
  // When AjouterCompteHT returns false, the list and the selection are left as they were.
  if (!AjouterCompteHT(FCompte, choisi)) return;
  Rafraichir();
  // Where the new account appears depends on the sort, so it is looked up by code after the
  // refresh.
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, ColHTCompte)->text().toStdString() == choisi) Grille->selectRow(i);
}

void TFormAutreCompteHT::Supprimer() {
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucun compte à supprimer", mtInformation, mbOKSeul);
    return;
  }
  // Taken before the questions and the deletion, because the refresh at the end moves the
  // selection to another account.
  const std::string compteHT = CompteHTCourant();
  if (KelMessageDlg::Afficher(Format("Etes-vous sûr de vouloir supprimer le compte \"%s\" ?", compteHT), mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  // The condition names both accounts, so the same excluding-VAT account remains in the lists of
  // other accounts.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = " + LitteralHT(FCompte) +
                                         " AND ACH_CPT_CODE = " + LitteralHT(compteHT));
  if (!FCptCodeRef.empty() &&
      KelMessageDlg::Afficher(Format("Le compte \"%s\" est associé au compte tiers dans les paramétrages dossier,", FCptCodeRef) +
                                  "\r\nsa suppression sera également effective dans le plan comptable. Etes-vous sûr ?",
                              mtConfirmation, mbYesNo) == mrYes) {
    OublierCompteReferenceHT(FCompte);
    // The shared account table is refreshed only if it is open, so that it doesn't keep the
    // forgotten reference.
    if (TKELTable* t = DataModuleBDDCompta().TableCOMPTE(); t != nullptr && t->Active()) KELBdd::RafraichirTables({t});
    // Once the reference has been forgotten, later deletions no longer ask about it. Answering No
    // keeps it, and the question returns at the next deletion.
    FCptCodeRef.clear();
  }
  // Runs after the local deletion and whatever the answer about the reference account.
  SupprimerCompteHTWeb(FCompte, compteHT);
  Rafraichir();
}

// Empties the whole list for this account after one confirmation, whereas Supprimer removes a
// single entry.
void TFormAutreCompteHT::Reinitialiser() {
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucun compte à supprimer", mtInformation, mbOKSeul);
    return;
  }
  std::string question = Format("Etes-vous sûr de vouloir supprimer les comptes HT pour le compte \"%s\" ?", FCompte);
  // The warning about the web copy is added only when DossierWebConnecte returns true.
  if (DossierWebConnecte(true)) question += "\r\nCette opération sera également appliquée au dossier i-Praxova.";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  // Rafraichir computes this total again from the database, so the zero lasts only until then.
  FSommeFrequence = 0;
  ReinitialiserComptesHT(FCompte);
  Rafraichir();
}

// Returning true swallows the key, which leaves the button as the way to delete, with its
// confirmation. Other keys and objects go on to the base class.
bool TFormAutreCompteHT::eventFilter(QObject* Objet, QEvent* Event) {
  // The Delete key deletes nothing in the list.
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete)
    return true;
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
