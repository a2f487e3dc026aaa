// The analytic entry window of one entry line (see F_SaisieAna.h).
#include "ui/qt/ecritures/F_SaisieAna.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/UtilitairesBanque.h"
#include "entries/engine/AnalytiqueLignes.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString QAna(const std::string& Texte) { return QString::fromStdString(Texte); }

// "1 234,50" without the thousands blank: the amount as the edits show it.
QString TexteMontantAna(Currency Montant) { return QString::number(Montant.EnDouble(), 'f', 2).replace('.', ','); }

// The field only shows a value: NoFocus keeps it out of the Tab order, so the keyboard goes
// straight to the fields of the split row.
QLineEdit* EditLectureSeule(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// The code typed or picked in a level list, without surrounding blanks; the checks, the queries
// and the recorded row all read it here, so they agree on the same text.
std::string CodeListe(const QComboBox* Liste) { return Trim(Liste->currentText().toStdString()); }

}  // namespace

TFormSaisieAna::TFormSaisieAna(TGenererEcriture& GenererEcritureAna, int32_t IndexLgnGE, QWidget* Parent)
    : QDialog(Parent), FGenerateur(GenererEcritureAna), FIndex(IndexLgnGE) {
  setObjectName("FormSaisieAna");
  setWindowTitle("Saisie analytique");
  auto* principal = new QVBoxLayout(this);

  // Entry line band.
  auto* bandeLigne = new QGridLayout;
  EditJour = EditLectureSeule(this, "EditJour");
  EditPiece = EditLectureSeule(this, "EditPiece");
  EditCompte = EditLectureSeule(this, "EditCompte");
  EditLibelle = EditLectureSeule(this, "EditLibelle");
  EditDebit = EditLectureSeule(this, "EditDebit");
  EditCredit = EditLectureSeule(this, "EditCredit");
  const std::pair<const char*, QLineEdit*> entete[] = {{"Jour", EditJour},       {"Pièce", EditPiece},
                                                       {"Compte", EditCompte},   {"Libellé", EditLibelle},
                                                       {"Débit", EditDebit},     {"Crédit", EditCredit}};
  EditJour->setFixedWidth(40);
  for (QLineEdit* e : {EditPiece, EditCompte, EditDebit, EditCredit}) e->setFixedWidth(110);
  int colonne = 0;
  for (const auto& [titre, edit] : entete) {
    bandeLigne->addWidget(new QLabel(titre, this), 0, colonne);
    bandeLigne->addWidget(edit, 1, colonne++);
  }
  // Columns follow the order of entete, so 3 is "Libellé", the one field of the band without a
  // fixed width, which takes the spare room.
  bandeLigne->setColumnStretch(3, 1);
  principal->addLayout(bandeLigne);

  // Split line band.
  auto* bandeAna = new QGridLayout;
  // Pointers to the three members, so that the loop can both create each list and store it under
  // its own name.
  QComboBox** listes[] = {&EditListe1, &EditListe2, &EditListe3};
  for (int n = 0; n < 3; ++n) {
    auto* liste = new QComboBox(this);
    liste->setObjectName(QString("EditListe%1").arg(n + 1));
    liste->setEditable(true);
    // What is typed never joins the list by itself; its items come from SECTION_ANA alone, through
    // RemplirListe.
    liste->setInsertPolicy(QComboBox::NoInsert);
    liste->setMinimumWidth(100);
    // Both the list and its inner edit are watched, since eventFilter accepts either of them as
    // the source of a key.
    liste->installEventFilter(this);
    liste->lineEdit()->installEventFilter(this);
    *listes[n] = liste;
    bandeAna->addWidget(new QLabel(QString("Niveau %1").arg(n + 1), this), 0, n);
    bandeAna->addWidget(liste, 1, n);
  }
  EditLibSection = EditLectureSeule(this, "EditLibSection");
  EditPourcentage = new QLineEdit(this);
  EditPourcentage->setObjectName("EditPourcentage");
  EditMontant = new QLineEdit(this);
  EditMontant->setObjectName("EditMontant");
  EditPourcentage->setFixedWidth(70);
  EditMontant->setFixedWidth(110);
  for (QLineEdit* e : {EditPourcentage, EditMontant}) e->installEventFilter(this);
  bandeAna->addWidget(new QLabel("Libellé", this), 0, 3);
  bandeAna->addWidget(EditLibSection, 1, 3);
  bandeAna->addWidget(new QLabel("%", this), 0, 4);
  bandeAna->addWidget(EditPourcentage, 1, 4);
  bandeAna->addWidget(new QLabel("Montant", this), 0, 5);
  bandeAna->addWidget(EditMontant, 1, 5);
  bandeAna->setColumnStretch(3, 1);
  principal->addLayout(bandeAna);

  Grille = new QTableWidget(0, 6, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Niveau 1", "Niveau 2", "Niveau 3", "Libellé", "%", "Montant"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  principal->addWidget(Grille, 1);

  auto* bas = new QHBoxLayout;
  LabelSolde = new QLabel(this);
  LabelSolde->setObjectName("LabelSolde");
  bas->addWidget(LabelSolde);
  bas->addStretch();
  BitBtnValider = new QPushButton("&Valider (+)", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setToolTip("Valider (+ ou Maj+Entrée)");
  // Without this the dialog could take Enter as a click on the button, while Enter here moves from
  // field to field and records the row.
  BitBtnValider->setAutoDefault(false);
  bas->addWidget(BitBtnValider);
  principal->addLayout(bas);
  connect(BitBtnValider, &QPushButton::clicked, this, [this] { BitBtnValiderClick(); });
  connect(EditPourcentage, &QLineEdit::editingFinished, this, [this] { MontantDepuisPourcentage(); });
  // The codes offered at a level can depend on those above it, so a change of text refills the
  // next list. This also fires when the code sets the text, unless the list's signals are blocked.
  connect(EditListe1, &QComboBox::currentTextChanged, this, [this] { RemplirListe(2); });
  connect(EditListe2, &QComboBox::currentTextChanged, this, [this] { RemplirListe(3); });
  resize(760, 420);

  // Opening: the entry completed, the line loaded with the split it already has.
  if (FGenerateur.GetChargementPartiel()) FGenerateur.CplmtChgmtEcr();
  const TEcriture ecriture = FGenerateur.GetEcriture();
  // Only an entry with a positive code is looked up in the base; one without a code yet is
  // accepted as it stands. The exception leaves the constructor, so no window opens.
  if (ecriture.ECR_CODE > 0 && !KELBdd::ExisteValeur("DB_D_COMPTA", "ECRITURE", "ECR_CODE", ecriture.ECR_CODE))
    throw EGestion(Format("Ecriture \"%d\" non trouvée !", ecriture.ECR_CODE));
  TLigneEcriture ligne = FGenerateur.LLignes(FIndex);
  FLeCode = ligne.LE_CODE;
  // A line with no debit is taken as a credit line, one with both amounts at zero included. The
  // side chosen here decides the sign of the rows read below and the column RendreSplit fills.
  FCredit = ligne.LE_DEB_ORG == Currency();
  FMontantLigne = FCredit ? ligne.LE_CRE_ORG : ligne.LE_DEB_ORG;
  FSolde = FMontantLigne;
  EditJour->setText(QAna(Format("%.2d", static_cast<int>(ligne.LE_JOUR))));
  EditPiece->setText(QAna(ligne.LE_PIECE));
  EditCompte->setText(QAna(ligne.CPT_CODE));
  EditLibelle->setText(QAna(ligne.LE_LIB));
  EditDebit->setText(TexteMontantAna(ligne.LE_DEB_ORG));
  EditCredit->setText(TexteMontantAna(ligne.LE_CRE_ORG));
  (FCredit ? EditCredit : EditDebit)->setStyleSheet("font-weight: bold");
  // At least one level is kept, so EditListe1 is always in use whatever the dossier answers.
  FNiveaux = std::max(1, NombreNiveauxAna());
  FHierarchique = AnalytiqueHierarchique();
  // The local line was read before the list existed, so it is read again once the generator has
  // created it; the loop below needs a list, even an empty one.
  if (!ligne.ListeAnalytique) {
    FGenerateur.CreerListeAnalytique(FIndex);
    ligne = FGenerateur.LLignes(FIndex);
  }
  for (int32_t i = 0; i < ligne.ListeAnalytique->GetCount(); ++i) {
    const TAnalytique a = ligne.ListeAnalytique->LAnalytique(i);
    // Amounts are counted on the line's own side. On a debit line of 100, a row with 60 in debit
    // counts 60 and brings the rest to 40; a row with 10 in credit counts -10 and raises it to 50.
    const Currency montant = FCredit ? a.ANA_CRE - a.ANA_DEB : a.ANA_DEB - a.ANA_CRE;
    FLignes.push_back({a.ANA_N1, a.ANA_N2, a.ANA_N3, LibelleSection(a.ANA_N1, a.ANA_N2, a.ANA_N3), montant});
    FSolde -= montant;
  }
  // Set before any list is filled: RemplirListe skips a disabled list, and SectionsValides demands
  // a code from each enabled one.
  EditListe2->setEnabled(FNiveaux > 1);
  EditListe3->setEnabled(FNiveaux == 3);
  RemplirListe(1);
  AfficherGrille();
  PreparerNouvelleLigne();
  // A line not split yet proposes the whole amount. This also serves a negative amount, for which
  // PreparerNouvelleLigne has just left the fields empty.
  if (FLignes.empty() && FSolde != Currency()) EditPourcentage->setText("100");
  EditListe1->setFocus();
}

// The label belongs to the exact chain of three codes, with unused levels passed as empty text.
// Without a hierarchy the codes of a row are independent sections, so there is no single label to
// give and the result is empty.
std::string TFormSaisieAna::LibelleSection(const std::string& N1, const std::string& N2, const std::string& N3) const {
  if (!FHierarchique) return std::string();
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 = " + sql.Texte(N1) + ") AND (SEC_N2 = " +
                         sql.Texte(N2) + ") AND (SEC_N3 = " + sql.Texte(N3) + ")");
  return q->Eof() ? std::string() : q->FieldByName("SEC_LIB").AsString();
}

// Refills one level's list from SECTION_ANA and keeps the text already in it. With a hierarchy,
// level 2 offers the codes under the level 1 code, and level 3 those under both; otherwise each
// level is listed on its own.
void TFormSaisieAna::RemplirListe(int Niveau) {
  QComboBox* liste = Niveau == 1 ? EditListe1 : Niveau == 2 ? EditListe2 : EditListe3;
  if (!liste->isEnabled()) return;
  const KELValSQL& sql = KELValSQLJet::Instance();
  std::string requete;
  if (FHierarchique) {
    if (Niveau == 1)
      requete = "SELECT DISTINCT SEC_N1, SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 <> \"\") AND (SEC_N2 = \"\") AND "
                "(SEC_N3 = \"\") ORDER BY SEC_N1 ASC";
    else if (Niveau == 2)
      requete = "SELECT DISTINCT SEC_N2, SEC_LIB FROM SECTION_ANA WHERE (SEC_N2 <> \"\") AND (SEC_N1 = " +
                sql.Texte(CodeListe(EditListe1)) + ") AND (SEC_N3 = \"\") ORDER BY SEC_N2 ASC";
    else
      requete = "SELECT DISTINCT SEC_N3, SEC_LIB FROM SECTION_ANA WHERE (SEC_N3 <> \"\") AND (SEC_N2 = " +
                sql.Texte(CodeListe(EditListe2)) + ") AND (SEC_N1 = " + sql.Texte(CodeListe(EditListe1)) +
                ") ORDER BY SEC_N3 ASC";
  } else if (Niveau < 3) {
    // For level 1 this reads SEC_N1 from the rows whose SEC_N2 is empty, for level 2 SEC_N2 from
    // the rows whose SEC_N3 is empty.
    requete = Format("SELECT DISTINCT SEC_N%d, SEC_LIB FROM SECTION_ANA WHERE SEC_N%d = \"\" ORDER BY SEC_N%d ASC",
                     Niveau, Niveau + 1, Niveau);
  } else {
    requete = "SELECT DISTINCT SEC_N3, SEC_LIB FROM SECTION_ANA ORDER BY SEC_N3 ASC";
  }
  // Saved first, because clearing the list also wipes the text being typed.
  const QString tape = liste->currentText();
  // Clearing and filling change the current text; with signals on, each change would start a
  // refill of the next level.
  const QSignalBlocker bloque(liste);
  liste->clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  const std::string champ = Format("SEC_N%d", Niveau);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = Trim(q->FieldByName(champ).AsString());
    // The queries without hierarchy can return rows that hold no code at this level: a section
    // with only SEC_N3 filled also has an empty SEC_N2, so it comes up for level 1 with an empty
    // SEC_N1.
    if (code.empty()) continue;
    liste->addItem(QAna(code), QAna(Trim(q->FieldByName("SEC_LIB").AsString())));
  }
  // Adding to an empty list selects its first item; the selection is dropped so that no code
  // appears that the user did not choose.
  liste->setCurrentIndex(-1);
  liste->setEditText(tape);
}

// Reads an amount as typed, blanks dropped and comma taken as the decimal point: "1 234,50" gives
// 1234.50. Empty text, or text with anything left after the number such as "12x", gives zero,
// which EnregistrerLigne treats as nothing to record.
Currency TFormSaisieAna::LireMontant(const QLineEdit& Edit) const {
  std::string texte;
  for (char c : Edit.text().toStdString())
    if (c != ' ') texte += c == ',' ? '.' : c;
  if (texte.empty()) return Currency();
  char* fin = nullptr;
  const double valeur = std::strtod(texte.c_str(), &fin);
  if (fin == texte.c_str() || *fin != '\0' || !std::isfinite(valeur)) return Currency();
  return KELFormater::ArrondiMonnetaire(valeur);
}

// Works out the amount from the share of the whole line, not of the rest: 12,5 % of a line of 250
// gives "31,25". An empty or unreadable percentage leaves the amount as it is.
void TFormSaisieAna::MontantDepuisPourcentage() {
  if (EditPourcentage->text().trimmed().isEmpty() || FMontantLigne == Currency()) return;
  std::string texte = EditPourcentage->text().toStdString();
  for (char& c : texte)
    if (c == ',') c = '.';
  char* fin = nullptr;
  const double pourcentage = std::strtod(texte.c_str(), &fin);
  // Unlike LireMontant, text after the number is tolerated, so "25 %" reads as 25.
  if (fin == texte.c_str() || !std::isfinite(pourcentage)) return;
  EditMontant->setText(TexteMontantAna(KELFormater::ArrondiMonnetaire(FMontantLigne.EnDouble() * pourcentage / 100)));
}

// Proposes the whole rest for the next row: with 250 left on a line of 1000, the fields show
// "250,00" and "25,00". With no positive rest they are emptied.
void TFormSaisieAna::PreparerNouvelleLigne() {
  if (FSolde > Currency()) {
    EditMontant->setText(TexteMontantAna(FSolde));
    EditPourcentage->setText(
        QString::number(FSolde.EnDouble() * 100 / FMontantLigne.EnDouble(), 'f', 2).replace('.', ','));
  } else {
    EditMontant->clear();
    EditPourcentage->clear();
  }
  // Emptying a list that held a code fires its text signal, so the lower lists are refilled to
  // match the empty code.
  for (QComboBox* l : {EditListe1, EditListe2, EditListe3}) l->setEditText(QString());
  EditLibSection->clear();
  LabelSolde->setText("Solde : " + TexteMontantAna(FSolde));
}

// Checks the codes typed and, with the user's consent, creates the sections that do not exist.
// False means the row must not be recorded; the focus is then on a list to correct.
bool TFormSaisieAna::SectionsValides() {
  const std::string n1 = CodeListe(EditListe1);
  const std::string n2 = EditListe2->isEnabled() ? CodeListe(EditListe2) : std::string();
  const std::string n3 = EditListe3->isEnabled() ? CodeListe(EditListe3) : std::string();
  if (n1.empty() || (EditListe2->isEnabled() && n2.empty()) || (EditListe3->isEnabled() && n3.empty())) {
    AfficherMessage("Tous les niveaux doivent être précisés !", mtWarning, mbOKSeul);
    EditListe1->setFocus();
    return false;
  }
  const KELValSQL& sql = KELValSQLJet::Instance();
  if (FHierarchique) {
    // With a hierarchy the three codes are one chain, looked up and created as a whole; A / B
    // existing does not make A / C valid.
    if (KELBdd::CreerRequete("DB_D_COMPTA", "SELECT SEC_LIB FROM SECTION_ANA WHERE (SEC_N1 = " + sql.Texte(n1) +
                                                ") AND (SEC_N2 = " + sql.Texte(n2) + ") AND (SEC_N3 = " +
                                                sql.Texte(n3) + ")")
            ->Eof()) {
      if (AfficherMessage(Format("La chaine de section %s / %s / %s n'existe pas. Voulez-vous la créer ?", n1, n2, n3),
                          mtConfirmation, Boutons({mbYes, mbNo})) != mrYes) {
        EditListe1->setFocus();
        return false;
      }
      CreerSectionsAnaManquantes(std::string(), n1, n2, n3);
    }
    // Read after any creation, so that a chain just created shows its label too.
    EditLibSection->setText(QAna(LibelleSection(n1, n2, n3)));
    return true;
  }
  const std::string codes[] = {n1, n2, n3};
  QComboBox* listes[] = {EditListe1, EditListe2, EditListe3};
  // Without hierarchy each level in use is checked alone, and a missing code is created with the
  // other two left empty: for level 2, "", n2, "". A refusal at level 2 does not undo a section
  // just created for level 1.
  for (int n = 0; n < FNiveaux; ++n) {
    const std::string requete =
        Format("SELECT COUNT(SEC_CODE) AS NB FROM SECTION_ANA WHERE SEC_N%d = ", n + 1) + sql.Texte(codes[n]);
    if (KELBdd::CreerRequete("DB_D_COMPTA", requete)->FieldByName("NB").AsInteger() > 0) continue;
    if (AfficherMessage(Format("La section %s n'existe pas. Voulez-vous la créer ?", codes[n]), mtConfirmation,
                        Boutons({mbYes, mbNo})) != mrYes) {
      listes[n]->setFocus();
      return false;
    }
    CreerSectionsAnaManquantes(std::string(), n == 0 ? n1 : "", n == 1 ? n2 : "", n == 2 ? n3 : "");
  }
  return true;
}

// Turns the fields into a row of FLignes. FSolde goes down by the same amount, which keeps the
// rule the window rests on: line amount = sum of the rows + FSolde.
void TFormSaisieAna::EnregistrerLigne() {
  const Currency montant = LireMontant(*EditMontant);
  if (montant == Currency()) return;
  if (!SectionsValides()) return;
  // With 40 left, an entry of 50 is refused and the field is set back to 40,00, ready to be
  // accepted with Enter.
  if (montant > FSolde) {
    AfficherMessage(Format("Le montant saisi ne peut être supérieur à %s !", TexteMontantAna(FSolde).toStdString()),
                    mtInformation, mbOKSeul);
    EditMontant->setText(TexteMontantAna(FSolde));
    EditMontant->setFocus();
    return;
  }
  const std::string n1 = CodeListe(EditListe1);
  const std::string n2 = EditListe2->isEnabled() ? CodeListe(EditListe2) : std::string();
  const std::string n3 = EditListe3->isEnabled() ? CodeListe(EditListe3) : std::string();
  FLignes.push_back({n1, n2, n3, LibelleSection(n1, n2, n3), montant});
  FSolde -= montant;
  // A set, so a section used by several rows is handled once. The three codes are joined by "/"
  // and taken apart again in RendreSplit.
  FSectionsADereviser.insert(n1 + "/" + n2 + "/" + n3);
  FAuMoinsUneModif = true;
  AfficherGrille();
  PreparerNouvelleLigne();
  // Once nothing is left the next step is to validate; otherwise another row begins at level 1.
  if (FSolde <= Currency()) BitBtnValider->setFocus();
  else EditListe1->setFocus();
}

void TFormSaisieAna::SupprimerLigne() {
  const int r = Grille->currentRow();
  // The grid is filled from FLignes in the same order, so its row number is the index here; it is
  // -1 when no row is current.
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  if (AfficherMessage("Etes-vous-sûr ?", mtWarning, Boutons({mbYes, mbNo})) != mrYes) return;
  // The amount goes back into the rest before the row is erased, since the row is the only place
  // that holds it.
  FSolde += FLignes[static_cast<size_t>(r)].Montant;
  FLignes.erase(FLignes.begin() + r);
  FAuMoinsUneModif = true;
  AfficherGrille();
  PreparerNouvelleLigne();
  EditListe1->setFocus();
}

// Rebuilds the grid from FLignes, which stays the reference: nothing is read back from the cells.
// To be called after each change of FLignes.
void TFormSaisieAna::AfficherGrille() {
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneAna& l = FLignes[static_cast<size_t>(r)];
    // Percentages are worked out for display only; a line amount of zero shows 0 rather than
    // dividing by it.
    const double pourcentage =
        FMontantLigne == Currency() ? 0 : KELFormater::ArrondiMonnetaire(l.Montant.EnDouble() * 100 /
                                                                         FMontantLigne.EnDouble()).EnDouble();
    const QString valeurs[] = {QAna(l.N1), QAna(l.N2), QAna(l.N3), QAna(l.Lib),
                               QString::number(pourcentage, 'f', 2).replace('.', ','), TexteMontantAna(l.Montant)};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(valeurs[c]);
      if (c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one it replaces, so refilling leaks
      // nothing.
      Grille->setItem(r, c, item);
    }
  }
  Grille->setColumnHidden(1, FNiveaux < 2);
  Grille->setColumnHidden(2, FNiveaux < 3);
}

// Hands the split to the generator and to ANALYTIQUE. BitBtnValiderClick calls it only when the
// rest is zero and something has changed; an exception goes up to it.
void TFormSaisieAna::RendreSplit() {
  FModificationFaite = true;
  // The generator takes the split row by row (its list, the web copy's rows, the revision marks of the new
  // sections); the web copy's rows of the old split go first.
  SupprimerAnalytiqueLigneWeb(FLeCode);
  TLigneEcriture ligne = FGenerateur.LLignes(FIndex);
  // Emptied first, as the rows are then added one by one and would otherwise follow those of the
  // old split.
  if (ligne.ListeAnalytique) ligne.ListeAnalytique->Clear();
  for (const TLigneAna& l : FLignes)
    FGenerateur.AjouterAnalytique(FIndex, l.N1, l.N2, l.N3, l.Lib, FCredit ? Currency() : l.Montant,
                                  FCredit ? l.Montant : Currency(), false, Currency(), Currency());
  // Then the line's stored rows are written again from the list, both sides and the pivot amounts given, and
  // the list takes their new codes.
  ligne = FGenerateur.LLignes(FIndex);
  IListeAnalytique& liste = *ligne.ListeAnalytique;
  const KELValSQL& sql = KELValSQLJet::Instance();
  // The old rows go before the new ones are inserted, so the table holds exactly the rows of the
  // list for this line.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM ANALYTIQUE WHERE LE_CODE = %d", FLeCode));
  for (int32_t i = 0; i < liste.GetCount(); ++i) {
    const TAnalytique a = liste.LAnalytique(i);
    KELBdd::ExecuterSQL(
        "DB_D_COMPTA",
        "INSERT INTO ANALYTIQUE (ANA_N1, ANA_N2, ANA_N3, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV, LE_CODE, "
        "ANA_QTE, ANA_QTE2) VALUES (" +
            sql.Texte(a.ANA_N1) + ", " + sql.Texte(a.ANA_N2) + ", " + sql.Texte(a.ANA_N3) + ", " +
            KELValSQL::Monnaie(a.ANA_DEB) + ", " + KELValSQL::Monnaie(a.ANA_CRE) + ", " +
            KELValSQL::Monnaie(a.ANA_DEB_PIV) + ", " + KELValSQL::Monnaie(a.ANA_CRE_PIV) + ", " +
            std::to_string(FLeCode) + ", " + KELValSQL::Monnaie(a.ANA_QTE) + ", " + KELValSQL::Monnaie(a.ANA_QTE2) +
            ")");
  }
  // Codes are paired with the list by position: the rows were inserted in list order, and reading
  // them by ANA_CODE relies on the codes rising with each insertion.
  std::unique_ptr<TKELQuery> codes = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT ANA_CODE FROM ANALYTIQUE WHERE LE_CODE = %d ORDER BY ANA_CODE", FLeCode));
  int32_t i = 0;
  for (codes->First(); !codes->Eof() && i < liste.GetCount(); codes->Next(), ++i) {
    // The row is changed in a local variable, so it must be put back with EAnalytique for the list
    // to hold the new code.
    TAnalytique a = liste.LAnalytique(i);
    a.ANA_CODE = codes->FieldByName("ANA_CODE").AsInteger();
    liste.EAnalytique(i, a);
  }
  for (const std::string& triple : FSectionsADereviser) {
    // "A/B/" is cut at positions 1 and 3 into "A", "B" and an empty third level.
    const size_t a = triple.find('/');
    const size_t b = triple.find('/', a + 1);
    SupprimerSectionsAnaRevision(triple.substr(0, a), triple.substr(a + 1, b - a - 1), triple.substr(b + 1));
  }
  // Lowered last: if a step above throws, the flag stays up, and the next validation hands the
  // whole split back again instead of closing without it.
  FAuMoinsUneModif = false;
}

// Closes only when the rest is exactly zero; a split that exceeds the line is refused like an
// unfinished one. A split left untouched closes with mrOk and writes nothing.
void TFormSaisieAna::BitBtnValiderClick() {
  if (FSolde != Currency()) {
    AfficherMessage("La somme des répartitions doit être égale au montant de la ligne d'écriture !", mtWarning,
                    mbOKSeul);
    return;
  }
  if (FAuMoinsUneModif) {
    try {
      RendreSplit();
    } catch (const std::exception& e) {
      // The window stays open with its rows, so that the user loses no entry when the hand-back
      // fails.
      AfficherMessage(e.what(), mtError, mbOKSeul);
      return;
    }
  }
  OrigineAnaLECode = -1;
  done(mrOk);
}

void TFormSaisieAna::reject() {
  // Leaving with nothing typed keeps the line as it was; a split begun must be finished.
  if (!FAuMoinsUneModif) {
    OrigineAnaLECode = -1;
    done(mrCancel);
    return;
  }
  // With an amount left, this shows the message and the window stays open; with nothing left, the
  // split is saved and the result is mrOk, not mrCancel.
  BitBtnValiderClick();
}

// Keyboard of the whole window. Returning true swallows the key, so the field never sees it; other
// keys follow their usual course.
bool TFormSaisieAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() != QEvent::KeyPress) return QDialog::eventFilter(Objet, Evenement);
  auto* touche = static_cast<QKeyEvent*>(Evenement);
  const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
  // In the lists and the grid "+" validates, so it cannot be typed into a code; in the two number
  // fields it stays an ordinary character.
  if (touche->text() == "+" && Objet != EditPourcentage && Objet != EditMontant) {
    BitBtnValider->click();
    return true;
  }
  if (Objet == Grille && touche->key() == Qt::Key_Delete && (touche->modifiers() & Qt::ControlModifier)) {
    SupprimerLigne();
    return true;
  }
  if (!entree) return QDialog::eventFilter(Objet, Evenement);
  // Tested before the plain Enter cases, or Shift+Enter in the amount would record a row instead
  // of validating.
  if (touche->modifiers() & Qt::ShiftModifier) {
    BitBtnValider->click();
    return true;
  }
  if (Objet == EditMontant) {
    EnregistrerLigne();
    return true;
  }
  if (Objet == EditPourcentage) {
    // Enter is swallowed here, so the field does not treat it as the end of its editing; the
    // amount is worked out directly before the focus reaches it.
    MontantDepuisPourcentage();
    EditMontant->setFocus();
    EditMontant->selectAll();
    return true;
  }
  // Enter in a level list moves on to the next enabled field.
  QWidget* suivant = EditPourcentage;
  // With one level, Enter in the first list goes straight to the percentage; with two, it passes
  // through the second. Enter in the third list or on the grid also leads to the percentage.
  if (Objet == EditListe1 || Objet == EditListe1->lineEdit()) suivant = EditListe2->isEnabled() ? EditListe2 : suivant;
  else if (Objet == EditListe2 || Objet == EditListe2->lineEdit()) suivant = EditListe3->isEnabled() ? EditListe3 : suivant;
  suivant->setFocus();
  return true;
}

// To be called before the generator needs the window. The generator receives only a function, so
// the engine does not depend on the Qt class.
void InstallerFenetreSaisieAna() {
  TGenererEcriture::DefinirFenetreSaisieAna(
      [](TGenererEcriture& Generateur, int32_t IndexLigne, int32_t OrigineAnaLECode) {
        TFormSaisieAna fenetre(Generateur, IndexLigne);
        // Set once the window is built, so the constructor cannot use it: there the member still
        // holds -1.
        fenetre.OrigineAnaLECode = OrigineAnaLECode;
        ExecuterModal(fenetre);
      });
}

}  // namespace kel
