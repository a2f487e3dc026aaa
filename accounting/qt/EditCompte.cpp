// The account and root edits on Qt (see EditCompte.h).
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_Compte.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// Row height in pixels, given to the list's rows by CreerListe and used again in PlacerListe's
// arithmetic: 15 rows make 15 * 16 + 2 = 242 pixels, the 2 being for the frame. The two uses must
// stay equal or the last visible row is cut.
constexpr int HauteurEntree = 16;
constexpr int EntreesVisibles = 15;

// The keypad flag is masked out, so a key of the numeric keypad still counts as pressed alone;
// Shift, Ctrl or Alt make the answer false.
bool SansModificateur(const QKeyEvent* Event) {
  return (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QString EnQString(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

// ---- Root edit ------------------------------------------------------------------------------------------------

TEditRacine::TEditRacine(QWidget* Parent) : QLineEdit(Parent) {
  resize(90, sizeHint().height());
  FRegles.Gestion09 = true;
  FRegles.ValCpt0 = ValeurCpt09Cabinet();
  TEditRacine::SetLongueurCompte(0);
}

// Zero or less means no length of its own: FLongueurCompte keeps the value given while typing is
// limited to 12 characters.
void TEditRacine::SetLongueurCompte(int Valeur) {
  FLongueurCompte = Valeur;
  FRegles.Taille = Valeur > 0 ? Valeur : 12;
}

char TEditRacine::Categorie() const { return TypeCompte(Texte()); }

int TEditRacine::PosiCarIntitule() const { return kel::PosiCarIntitule(Texte()); }

// With a selection, the caret is reported as the selection's start, whichever end Qt's cursor is
// on. "411000" with its last three characters selected gives Curseur 3, DebutSelection 3 and
// LongueurSelection 3.
TEtatSaisie TEditRacine::Etat() const {
  TEtatSaisie e;
  e.Texte = Texte();
  e.Curseur = hasSelectedText() ? selectionStart() : cursorPosition();
  e.DebutSelection = e.Curseur;
  e.LongueurSelection = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  return e;
}

void TEditRacine::Appliquer(const TEtatSaisie& Etat) {
  // An unchanged text is not set again, since setText clears the undo history. It also moves the
  // cursor to the end, so the selection or caret is put back after it.
  if (Texte() != Etat.Texte) setText(EnQString(Etat.Texte));
  if (Etat.LongueurSelection > 0) setSelection(Etat.DebutSelection, Etat.LongueurSelection);
  else setCursorPosition(Etat.Curseur);
}

// The rules work on a copy of the state, which is written back before the caller inserts the
// answer; the insertion therefore lands on the caret or selection the rules left.
char32_t TEditRacine::KeyPress(char32_t Touche) {
  TEtatSaisie etat = Etat();
  const char32_t r = FRegles.TraiterTouche(etat, Touche);
  Appliquer(etat);
  return r;
}

void TEditRacine::keyPressEvent(QKeyEvent* Event) {
  const QString t = Event->text();
  // Character 6 is not printable but goes to the rules like a typed character. Arrows, Tab, Enter
  // and Backspace take QLineEdit's own path.
  const bool caractere = t.size() == 1 && (t[0].isPrint() || t[0].unicode() == 6) && Event->key() != Qt::Key_Backspace;
  if (!caractere) {
    QLineEdit::keyPressEvent(Event);
    return;
  }
  const char32_t r = KeyPress(t[0].unicode());
  if (r != 0) insert(QString::fromUcs4(&r, 1));
  Event->accept();
}

void TEditRacine::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // A window of its own coming up (a message, a menu) is no move of the focus on the form.
  if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason) return;
  DoExit();
}

void TEditRacine::DoExit() {
  if (OnExit) OnExit();
}

// ---- Account edit ---------------------------------------------------------------------------------------------

TEditCompte::TEditCompte(QWidget* Parent) : TEditRacine(Parent) {
  FTimer = new QTimer(this);
  FTimer->setObjectName("TimerRecherche");
  FTimer->setInterval(175);
  // Single shot: each DemarrerTimer replaces the pending search, so a burst of keys runs one
  // search only.
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, [this] { TimerRechercheTimer(); });
  TEditCompte::SetLongueurCompte(0);
  if (DossierOuvert()) {
    // This comes before the next two setters because each of them combines its value with
    // FRechercheInc and would store false without it.
    SetRechercheInc(RechAutoCpt());
    if (FRechercheInc) {
      SetRechercheParLib(true);
      SetAffListeDeroulante(true);
    }
  } else {
    SetRechercheInc(true);
  }
  // Assigned directly because SetAffCptInterdit would store false while the drop-down flag is off.
  FAffCptInterdit = true;
  FCptExistant = false;
}

TEditCompte::~TEditCompte() {
  // The list belongs to the window; it goes with the edit.
  delete FListe;
}

// Turning the search off also clears the three flags that depend on it and destroys the list.
// Turning it on again restores none of them, so a caller must set them afterwards.
void TEditCompte::SetRechercheInc(bool Valeur) {
  FRechercheInc = Valeur;
  if (Valeur) return;
  FRegles.RechercheParLib = false;
  FAffListeDeroulante = false;
  FAffCptInterdit = false;
  delete FListe;
  FListe = nullptr;
}

// Searching by label needs the drop-down list and switches it on; switching the label search off
// leaves the list as it was.
void TEditCompte::SetRechercheParLib(bool Valeur) {
  FRegles.RechercheParLib = FRechercheInc && Valeur;
  if (FRegles.RechercheParLib) FAffListeDeroulante = true;
}

// The drop-down needs the incremental search, and both the label search and the forbidden-account
// flag need the drop-down, so losing it clears those two.
void TEditCompte::SetAffListeDeroulante(bool Valeur) {
  FAffListeDeroulante = FRechercheInc && Valeur;
  if (!FAffListeDeroulante) {
    FRegles.RechercheParLib = false;
    FAffCptInterdit = false;
  }
}

void TEditCompte::SetAffCptInterdit(bool Valeur) { FAffCptInterdit = FAffListeDeroulante && Valeur; }

void TEditCompte::SetCptExistant(bool Valeur) {
  FCptExistant = Valeur;
  // Requiring an existing account forces the search on. Withdrawing the requirement does not turn
  // it off again.
  if (Valeur) FRechercheInc = true;
}

// Zero takes the dossier's length: a dossier at 8 gives a limit of 8 with zero filling on, while
// -1 gives 12 with it off. A non-zero length leaves FZeros as it was.
void TEditCompte::SetLongueurCompte(int Valeur) {
  TEditRacine::SetLongueurCompte(Valeur);
  if (Valeur != 0) return;
  const int32_t longueur = LongueurCompteDossier();
  FZeros = longueur != -1;
  FRegles.Taille = longueur == -1 ? 12 : longueur;
}

bool TEditCompte::NumeroCorrect() const { return EstCodeCompteValide(Texte()); }

void TEditCompte::SetTexte(const std::string& Texte) { setText(EnQString(Texte)); }

// Gathers the edit's flags and the first code listed into the input of the completion rules. It is
// built afresh for each use because the list and the flags change between keys.
TCompletionCompte TEditCompte::Completion() const {
  TCompletionCompte c;
  c.RechercheInc = FRechercheInc;
  c.CptExistant = FCptExistant;
  c.TableCompteVide = FTableCompteVide;
  if (FListe != nullptr && FListe->rowCount() > 0 && FListe->item(0, 0) != nullptr)
    c.PremierCodeListe = FListe->item(0, 0)->text().toStdString();
  // The callback captures this edit and drops the const, so a completion can refill and show the
  // list. The structure must not outlive the edit.
  c.ChargerListe = [this](const std::string& Texte) { return const_cast<TEditCompte*>(this)->ChargerListe(Texte); };
  c.Zeros = FZeros;
  c.Taille = FRegles.Taille;
  return c;
}

void TEditCompte::AjouterZerosTerminaux() { SetTexte(AjouterZerosCompte(Texte(), Completion())); }

bool TEditCompte::ControleCompteSaisi(TKELTable* TableCompte, const std::string& Journal, bool Focus, bool Creation,
                                      const void* CentrerSur, TDateTime Date) {
  return ::kel::ControleCompteSaisi(*this, TableCompte, Journal, Focus, Creation, CentrerSur, Date);
}

// Overwrites the request still waiting. With CompleterCompte true, Racine is not used when the
// timer fires: Completer reads the text as it stands then, and SS is its caret.
void TEditCompte::DemarrerTimer(const std::string& Racine, int SS, bool CompleterCompte) {
  FTimer->stop();
  FTimerRacine = Racine;
  FTimerSS = SS;
  FTimerCC = CompleterCompte;
  FTimer->start();
}

void TEditCompte::TimerRechercheTimer() {
  FTimer->stop();
  if (FTimerCC) Completer(FTimerSS);
  else ChargerListe(FTimerRacine);
}

// The part after the caret is selected so that the next character typed replaces it. If "41"
// becomes "41100000" with P at 2, "100000" is selected. P is clamped to the new text, and at its
// end nothing is selected.
void TEditCompte::Completer(int P) {
  const std::string r = CompleterCompteSaisi(Texte(), Completion());
  SetTexte(r);
  const int longueur = static_cast<int>(text().size());
  const int p = std::min(std::max(P, 0), longueur);
  if (p < longueur) setSelection(p, longueur - p);
  else setCursorPosition(p);
}

// Makes the list once and returns the same one afterwards. It is hidden at first and takes the
// focus by click only, which is the case focusOutEvent recognises.
QTableWidget* TEditCompte::CreerListe() {
  if (FListe != nullptr) return FListe;
  if (parentWidget() == nullptr) throw Exception("Le parent doit être un \"TWinControl\" !");
  FListe = new QTableWidget(0, 2, window());
  FListe->setObjectName("ColumnListBox");
  FListe->hide();
  FListe->horizontalHeader()->hide();
  FListe->verticalHeader()->hide();
  FListe->verticalHeader()->setMinimumSectionSize(HauteurEntree);
  FListe->verticalHeader()->setDefaultSectionSize(HauteurEntree);
  FListe->setFrameShape(QFrame::Box);
  FListe->setFocusPolicy(Qt::ClickFocus);
  FListe->setShowGrid(false);
  FListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FListe->setWordWrap(false);
  FListe->setSelectionBehavior(QAbstractItemView::SelectRows);
  FListe->setSelectionMode(QAbstractItemView::SingleSelection);
  FListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FListe->setColumnWidth(0, 100);
  FListe->setColumnWidth(1, 220);
  FListe->resize(300, HauteurEntree + 2);
  connect(FListe, &QTableWidget::cellClicked, this, [this](int Ligne, int) {
    const QTableWidgetItem* code = FListe->item(Ligne, 0);
    // The text is copied before setRowCount(0), which destroys the items and would leave the code
    // pointer dangling.
    const QString texte = code != nullptr ? code->text() : QString();
    FListe->hide();
    setText(texte);
    FListe->setRowCount(0);
    setFocus(Qt::OtherFocusReason);
    selectAll();
  });
  return FListe;
}

// Searches by the normalised text, so two spellings that normalise alike count as the same search.
// The answer for a repeated text is read from the rows now in the list, and is empty if they have
// been removed.
std::string TEditCompte::ChargerListe(const std::string& Racine) {
  const std::string texte = NormaliserRechercheCompte(Racine);
  if (FRacinePrecedenteValide && texte == FRacinePrecedente) {
    return FListe != nullptr && FListe->rowCount() > 0 && FListe->item(0, 0) != nullptr ? FListe->item(0, 0)->text().toStdString()
                                                                                    : std::string();
  }
  FRacinePrecedente = texte;
  FRacinePrecedenteValide = true;
  if (texte.empty()) {
    CacherListe();
    return std::string();
  }
  std::vector<TCompteListe> comptes;
  try {
    comptes = ListeComptes(texte, CategorieComptes(), WhereQueryCompte, FAffCptInterdit, OnFilterRecordQueryCompte);
  } catch (const std::exception& e) {
    // A search that fails (a condition of the caller's that the database refuses) says so and finds nothing.
    CacherListe();
    // Forgets the text so that the same search is tried again next time instead of being answered
    // from the list.
    FRacinePrecedenteValide = false;
    KelMessageDlg::Afficher(MessageException(e), mtWarning, mbOKSeul);
    return std::string();
  }
  CacherListe();
  if (comptes.empty()) {
    if (FListe != nullptr) FListe->setRowCount(0);
    return std::string();
  }
  if (FListe == nullptr) return std::string();
  FListe->setRowCount(0);
  FListe->setRowCount(static_cast<int>(comptes.size()));
  const QFontMetrics mesure(FListe->font());
  int largeurCode = 0, largeurLibelle = 0;
  const QColor jaune = CouleurQt(CouleurJaune());
  for (size_t i = 0; i < comptes.size(); ++i) {
    auto* code = new QTableWidgetItem(EnQString(comptes[i].Code));
    code->setBackground(jaune);
    FListe->setItem(static_cast<int>(i), 0, code);
    FListe->setItem(static_cast<int>(i), 1, new QTableWidgetItem(EnQString(comptes[i].Libelle)));
    largeurCode = std::max(largeurCode, mesure.horizontalAdvance(code->text()));
    largeurLibelle = std::max(largeurLibelle, mesure.horizontalAdvance(EnQString(comptes[i].Libelle)));
  }
  // Makes row 0 the current row, the starting point for the Up and Down keys and the entry
  // ValiderListe takes.
  FListe->selectRow(0);
  if (FAffListeDeroulante) {
    // A cell draws its text inside margins of its own on top of the measured width.
    const int marges = 2 * (FListe->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FListe) + 1);
    // The widths are set before MontrerListe because PlacerListe computes the list's width from
    // the two columns.
    FListe->setColumnWidth(0, largeurCode > 0 ? largeurCode + 5 + marges : 100);
    FListe->setColumnWidth(1, largeurLibelle > 0 ? largeurLibelle + 5 + marges : 220);
    FListe->resize(FListe->columnWidth(0) + FListe->columnWidth(1) + 5, FListe->height());
    MontrerListe();
  }
  return comptes.front().Code;
}

void TEditCompte::CacherListe() {
  if (FListe != nullptr) FListe->hide();
}

void TEditCompte::MontrerListe() {
  if (FListe == nullptr) return;
  PlacerListe();
  FListe->show();
  FListe->raise();
}

// Places the list in the coordinates of the window that holds it: under the edit if it fits, else
// above. With a window 300 high, an edit at y 200 and 20 high, and 10 rows, the list needs 162
// pixels; 220 + 162 exceeds 300, so it goes above at 200 - 162 = 38.
void TEditCompte::PlacerListe() {
  QWidget* hote = FListe->parentWidget();
  const QPoint p = mapTo(hote, QPoint(0, 0));
  const int lignes = FListe->rowCount();
  int visibles = std::min(lignes, EntreesVisibles);
  int hauteur = visibles * HauteurEntree + 2;
  int haut = p.y() + height();
  if (haut + hauteur > hote->height()) {
    const int dessus = p.y();
    const int dessous = hote->height() - haut;
    if (dessus >= hauteur + 3) {
      haut = p.y() - hauteur;
    } else {
      // Neither side holds all the rows, so the larger one gets as many whole rows as fit. With 90
      // pixels on both sides, (90 - 2) / 16 gives 5 rows and a height of 82; on a tie the list
      // stays below.
      visibles = std::max(0, (std::max(dessus, dessous) - 2) / HauteurEntree);
      hauteur = visibles * HauteurEntree + 2;
      if (dessus > dessous) haut = p.y() - hauteur;
    }
  }
  int largeur = FListe->columnWidth(0) + FListe->columnWidth(1) + 5;
  FListe->setVerticalScrollBarPolicy(visibles < lignes ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Room for the vertical scroll bar, so that it does not cover the label column.
  if (visibles < lignes) largeur += 20;
  largeur = std::max(largeur, width());
  int gauche = p.x();
  // Past the window's right edge, the list is aligned with the edit's right edge. With a window
  // 400 wide, an edit at x 280 and 100 wide, and a list of 300, it starts at 280 + 100 - 300 = 80.
  // If that were negative, it is pushed against the window's right edge and cut to the window's
  // width.
  if (gauche + largeur > hote->width()) {
    if (p.x() + width() - largeur >= 0) gauche = p.x() + width() - largeur;
    else gauche = std::max(0, hote->width() - largeur);
    largeur = std::min(largeur, hote->width());
  }
  FListe->setGeometry(gauche, haut, largeur, hauteur);
}

// Shows a row's code in the edit without starting a search, since the text is set outside
// keyPressEvent. The caret keeps its place, except that a text beginning with "+" puts it at 1:
// "41100000" then shows "1100000" selected.
void TEditCompte::AfficherEntree(int Ligne, int Curseur) {
  const QTableWidgetItem* code = FListe->item(Ligne, 0);
  if (code == nullptr) return;
  const int position = Texte().rfind('+', 0) == 0 ? 1 : Curseur;
  FListe->selectRow(Ligne);
  setText(code->text());
  const int longueur = static_cast<int>(text().size());
  const int p = std::min(position, longueur);
  if (p < longueur) setSelection(p, longueur - p);
  else setCursorPosition(p);
}

void TEditCompte::ValiderListe() {
  if (!FRechercheInc || !ListeVisible() || FListe->currentRow() < 0) return;
  const int ligne = FListe->currentRow();
  FListe->hide();
  const std::string texte = Texte();
  // The entry replaces the text only for a label search or a lone "C" or "F". Any other text stays
  // as the completion left it.
  if (kel::PosiCarIntitule(texte) > 0 || texte == "C" || texte == "F") {
    if (const QTableWidgetItem* code = FListe->item(ligne, 0)) setText(code->text());
    selectAll();
  }
}

// Runs before any character handling; false lets keyPressEvent continue with the key. It cancels
// the pending search at once, so the timer cannot change the text under the key being handled.
bool TEditCompte::ToucheEnfoncee(QKeyEvent* Event) {
  FTimer->stop();
  FValideParToucheEntree = false;
  if (!FRechercheInc) return false;
  CreerListe();
  const int touche = Event->key();
  const bool seule = SansModificateur(Event);
  const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
  const int curseur = hasSelectedText() ? selectionStart() : cursorPosition();
  // The text as it will be once Delete has acted, needed because the search is scheduled before
  // QLineEdit handles the key. "4110" with the caret at 1 gives "410".
  auto sansSelection = [&] {
    std::u32string t = text().toStdU32String();
    if (hasSelectedText()) t.erase(static_cast<size_t>(selectionStart()), static_cast<size_t>(selectedText().size()));
    else if (static_cast<size_t>(curseur) < t.size()) t.erase(static_cast<size_t>(curseur), 1);
    return QString::fromStdU32String(t).toStdString();
  };
  // Enter may come before the timer has fired, so the search runs now and the completion below has
  // rows to work with.
  if (entree && FListe->rowCount() == 0) ChargerListe(Texte());
  if (FListe->rowCount() == 0) {
    if ((touche == Qt::Key_Down || touche == Qt::Key_F4) && seule) {
      // Searches what stands before the caret, but at least the first character, so Down or F4
      // with the caret at 0 still has something to look for.
      const std::string debut = text().left(std::max(curseur, 1)).toStdString();
      DemarrerTimer(debut, curseur, false);
      return true;
    }
    if (touche == Qt::Key_Delete) DemarrerTimer(sansSelection(), curseur, false);
    return false;
  }
  const int ligne = FListe->currentRow();
  const int derniere = FListe->rowCount() - 1;
  // Completes with the caret at the end, so nothing stays selected, then takes the list's entry if
  // it is still shown. The answer is false so that Enter also reaches QLineEdit and its usual
  // handling.
  if (entree) {
    FValideParToucheEntree = true;
    Completer(static_cast<int>(text().size()));
    ValiderListe();
    return false;
  }
  if (touche == Qt::Key_Escape && seule) {
    // With no list shown, Escape is left to QLineEdit, and so to the form.
    if (!ListeVisible()) return false;
    CacherListe();
    return true;
  }
  if (touche == Qt::Key_Up && seule) {
    if (ligne <= 0) {
      CacherListe();
    } else {
      AfficherEntree(ligne - 1, curseur);
      if (FAffListeDeroulante && !ListeVisible()) MontrerListe();
    }
    return true;
  }
  if (touche == Qt::Key_Down && seule) {
    if (ligne >= derniere) {
      if (ListeVisible()) CacherListe();
    } else {
      // With a single character typed and row 0 current, Down shows that first entry rather than
      // skipping it; otherwise it moves to the next row.
      AfficherEntree(text().size() == 1 && ligne == 0 ? 0 : ligne + 1, curseur);
      if (FAffListeDeroulante && !ListeVisible()) MontrerListe();
    }
    return true;
  }
  if (touche == Qt::Key_Delete) {
    DemarrerTimer(sansSelection(), curseur, false);
    return false;
  }
  if (touche == Qt::Key_F4 && seule) {
    if (ListeVisible() || !FAffListeDeroulante) CacherListe();
    else MontrerListe();
    return true;
  }
  return false;
}

// Each category of the edit adds one "from;to" range to the chart. Leaving the chart without a
// code keeps the text and the list as they were.
void TEditCompte::ChoisirDansLePlan() {
  // The chart among the edit's categories, on the account typed.
  std::vector<std::string> fourchettes;
  const TCategorieComptes categories = CategorieComptes();
  if (ContientCategorie(categories, ccClients)) fourchettes.push_back("C;Czzzzzzzzzzzz");
  if (ContientCategorie(categories, ccFournisseurs)) fourchettes.push_back("F;Fzzzzzzzzzzzz");
  if (ContientCategorie(categories, ccGeneraux)) fourchettes.push_back("0;999999999999");
  std::string code, libelle;
  if (!AfficherPlanComptable(Trim(Texte()), fourchettes, code, libelle, ' ') || code.empty()) return;
  CacherListe();
  SetTexte(code);
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void TEditCompte::keyPressEvent(QKeyEvent* Event) {
  // F6 (a window that gives the key a use of its own takes it first).
  if (Event->key() == Qt::Key_F6 && SansModificateur(Event) && !isReadOnly()) {
    FTimer->stop();
    ChoisirDansLePlan();
    Event->accept();
    return;
  }
  // The list's keys come before the character rules; what they do not swallow continues below.
  if (ToucheEnfoncee(Event)) {
    Event->accept();
    return;
  }
  const QString t = Event->text();
  const bool retour = Event->key() == Qt::Key_Backspace;
  const bool caractere = retour || (t.size() == 1 && (t[0].isPrint() || t[0].unicode() == 6));
  if (!caractere) {
    QLineEdit::keyPressEvent(Event);
    return;
  }
  FTimer->stop();
  const char32_t touche = retour ? char32_t(8) : char32_t(t[0].unicode());
  TEtatSaisie etat = Etat();
  const int p = etat.Curseur;
  // An accepted marker is placed in the state itself, so nothing is inserted here and the root
  // rules are not asked. Its search only fills the list.
  if (touche != 8 && FRegles.MarqueurAccepte(etat, touche)) {
    TReglesEditRacine::PoserMarqueur(etat, touche);
    Appliquer(etat);
    if (FRechercheInc) DemarrerTimer(Texte(), etat.Curseur, false);
    Event->accept();
    return;
  }
  const int marqueur = kel::PosiCarIntitule(etat.Texte);
  // The marker's place counts from 1 and the caret from 0, so p >= marqueur means the caret stands
  // after it. In "*DUP" that is any caret from 1 on; characters there belong to a label and skip
  // the root rules.
  const bool apresMarqueur = marqueur > 0 && p >= marqueur;
  char32_t r = touche;
  if (!apresMarqueur && touche != 8) r = KeyPress(touche);
  if (r == 0 || r == 13) {
    Event->accept();
    return;
  }
  if (touche == 8) {
    if (!FRechercheInc || p <= 0) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    // Removes the character before the caret and everything after it, so a proposal goes with the
    // last character typed: "41" followed by the selected "100000" becomes "4". The search then
    // only fills the list, since completing would bring the erased part straight back.
    setText(text().left(p - 1));
    setCursorPosition(static_cast<int>(text().size()));
    DemarrerTimer(Texte(), static_cast<int>(text().size()), false);
    Event->accept();
    return;
  }
  if (hasSelectedText()) del();
  insert(QString::fromUcs4(&r, 1));
  Event->accept();
  if (!FRechercheInc) return;
  // A label search only loads the list, because completing would replace the label while it is
  // being typed. A code is completed at the caret.
  if (kel::PosiCarIntitule(Texte()) > 0) DemarrerTimer(Texte(), cursorPosition(), false);
  else DemarrerTimer(Texte(), cursorPosition(), true);
}

void TEditCompte::focusInEvent(QFocusEvent* Event) {
  TEditRacine::focusInEvent(Event);
  FValideParToucheEntree = false;
  // Read once on entry and kept for the completions that follow until the focus comes back again.
  FTableCompteVide = FRechercheInc && DataModuleBDDCompta().NbCompteSansCol() == 0;
  // Replaces the text remembered as searched last. focusOutEvent emptied the rows, and without
  // this the same account typed again would be answered from an empty list.
  if (FRechercheInc) ChargerListe(std::string());
}

// Qt has already moved the focus when this runs, so focusWidget tells a click in the list from a
// real exit.
void TEditCompte::focusOutEvent(QFocusEvent* Event) {
  if (FListe != nullptr && QApplication::focusWidget() == FListe) {
    // Choosing in the list is no exit: the window's exit checks wait until the focus really leaves.
    if (OnExit) {
      // OnExit is parked rather than just skipped, so Valider cannot run it either meanwhile. A
      // second pass finds OnExit empty and does not overwrite the parked one.
      FSavOnExit = OnExit;
      OnExit = nullptr;
    }
    QLineEdit::focusOutEvent(Event);
    return;
  }
  if (FListe != nullptr) {
    FListe->hide();
    FListe->setRowCount(0);
  }
  // Put back before the base handler, which is what reaches DoExit and runs OnExit.
  if (FSavOnExit) {
    OnExit = FSavOnExit;
    FSavOnExit = nullptr;
  }
  TEditRacine::focusOutEvent(Event);
}

// Prepares the text before the window's handler sees it: capitals, check of the characters, then
// completion and trimming. A refused or empty text returns early, so OnExit does not run.
void TEditCompte::DoExit() {
  FTimer->stop();
  const std::string majuscules = KELChaine::ConvertirEnMajuscule(Texte());
  if (majuscules != Texte()) SetTexte(majuscules);
  if (!CaracteresCompteAutorises(majuscules)) {
    KelMessageDlg::Afficher("Caractère interdit dans le numéro de compte !", mtWarning, mbOKSeul);
    // Deferred to the event loop because the focus change is still in progress; the edit takes the
    // focus back once it has finished.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    return;
  }
  if (Texte().empty()) return;
  SetTexte(Trim(AjouterZerosCompte(Texte(), Completion())));
  TEditRacine::DoExit();
}

void TEditCompte::moveEvent(QMoveEvent* Event) {
  TEditRacine::moveEvent(Event);
  // The list is a child of the window, not of the edit, so it does not follow the edit by itself.
  if (ListeVisible()) PlacerListe();
}

void TEditCompte::resizeEvent(QResizeEvent* Event) {
  TEditRacine::resizeEvent(Event);
  if (ListeVisible()) PlacerListe();
}

}  // namespace kel
