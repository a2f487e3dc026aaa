// The account and root edits on Qt 6 Widgets. TEditRacine takes the beginning of a code: it lets through only
// the characters that may start or continue a code of its categories and roots, and turns "0" and "9" typed
// first into the firm's customer or supplier prefix. TEditCompte takes a whole account: while the user types,
// a search of the chart (175 ms after the last key) completes the code and fills a drop-down list of up to 50
// accounts, a "*" or "+" searching by label; numeric codes are completed with zeros to the dossier's length
// and forbidden characters refused when the focus leaves it; ControleCompteSaisi is the entry account check.
// Their rules are accounting/SaisieCompte.h's and accounting/ControleCompteSaisi.h's.
//
// The list is a child of the form's window, so a frame around the edit does not clip it; choosing in it runs
// no exit event, nor does an edit left empty. Main thread only.
#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "accounting/ControleCompteSaisi.h"
#include "accounting/SaisieCompte.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TMemTable;

class TEditRacine : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditRacine(QWidget* Parent = nullptr);

  bool Gestion09() const { return FRegles.Gestion09; }
  void SetGestion09(bool Valeur) { FRegles.Gestion09 = Valeur; }
  const std::vector<std::string>& ListeRacines() const { return FRegles.Racines(); }
  void SetListeRacines(const std::vector<std::string>& Valeur) { FRegles.SetRacines(Valeur); }
  TCategorieComptes CategorieComptes() const { return FRegles.Categories(); }
  void SetCategorieComptes(TCategorieComptes Valeur) { FRegles.SetCategories(Valeur); }
  virtual bool RechercheParLib() const { return FRegles.RechercheParLib; }
  virtual void SetRechercheParLib(bool Valeur) { FRegles.RechercheParLib = Valeur; }
  int LongueurCompte() const { return FLongueurCompte; }
  virtual void SetLongueurCompte(int Valeur);
  // The length limit in force for typing.
  int Taille() const { return FRegles.Taille; }
  char ValCpt0() const { return FRegles.ValCpt0; }
  const std::string& PremiersCaracteres() const { return FRegles.PremiersCaracteres(); }
  // "C" or "F" by the first letter of the text, else "G".
  char Categorie() const;
  // 1 when the text begins with "*", else the 1-based place of its first "+", 0 when none.
  int PosiCarIntitule() const;
  std::string Texte() const { return text().toStdString(); }

  // The window's exit event: run by the exit processing.
  std::function<void()> OnExit;
  // Runs the exit processing on demand.
  void Valider() { DoExit(); }

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  virtual void DoExit();
  // A typed character through the root rules; the answer is the character to insert, 0 when swallowed.
  char32_t KeyPress(char32_t Touche);
  TEtatSaisie Etat() const;
  void Appliquer(const TEtatSaisie& Etat);

  TReglesEditRacine FRegles;
  int FLongueurCompte = 0;
};

class TEditCompte : public TEditRacine, public IEditCompteSaisi {
  Q_OBJECT
public:
  // Raises "Le parent doit être un "TWinControl" !" without a parent widget once the list is needed.
  explicit TEditCompte(QWidget* Parent = nullptr);
  ~TEditCompte() override;

  bool RechercheInc() const { return FRechercheInc; }
  void SetRechercheInc(bool Valeur);
  bool RechercheParLib() const override { return FRegles.RechercheParLib; }
  void SetRechercheParLib(bool Valeur) override;
  bool AffListeDeroulante() const { return FAffListeDeroulante; }
  void SetAffListeDeroulante(bool Valeur);
  bool AffCptInterdit() const { return FAffCptInterdit; }
  void SetAffCptInterdit(bool Valeur);
  bool CptExistant() const { return FCptExistant; }
  void SetCptExistant(bool Valeur);
  void SetLongueurCompte(int Valeur) override;
  bool Zeros() const { return FZeros; }
  bool ValideParToucheEntree() const { return FValideParToucheEntree; }
  // An extra condition on COMPTE added to every search.
  std::string WhereQueryCompte;
  // When set, the search query's record filter.
  std::function<void(TMemTable& DataSet, bool& Accept)> OnFilterRecordQueryCompte;

  // The pending search: text, caret and whether it completes the code; the timer restarts.
  void DemarrerTimer(const std::string& Racine, int SS, bool CompleterCompte);
  // The search's timer (175 ms, stopped when idle) and what it runs when it fires.
  QTimer* TimerRecherche() const { return FTimer; }
  void TimerRechercheTimer();
  // At least two characters, beginning with a digit, "C" or "F".
  bool NumeroCorrect() const;
  // Searches the chart for Racine (nothing when it is the text searched last), fills and shows the list;
  // the first code found, empty when none (or while the list was never made).
  std::string ChargerListe(const std::string& Racine);
  // Takes the selected entry of a shown list.
  void ValiderListe();
  // The dossier's PAR_RECH_CPT.
  static bool RechAutoCpt() { return RechercheAutomatiqueCompte(); }
  // The right to create an account of the typed category (warning when refused).
  bool VerificationSecurite() const { return VerificationSecuriteCompte(Texte()); }
  // The entry account check on this edit.
  bool ControleCompteSaisi(TKELTable* TableCompte, const std::string& Journal, bool Focus, bool Creation,
                           const void* CentrerSur, TDateTime Date);

  // F6: the chart of accounts in picker mode among the edit's categories, on the typed account; the account
  // chosen there becomes the text.
  void ChoisirDansLePlan();

  // The drop-down list (null until it is needed).
  QTableWidget* Liste() const { return FListe; }
  bool ListeVisible() const { return FListe != nullptr && FListe->isVisible(); }

  // IEditCompteSaisi.
  std::string Texte() const override { return TEditRacine::Texte(); }
  void SetTexte(const std::string& Texte) override;
  void Focaliser() override { setFocus(); }
  char Categorie() const override { return TEditRacine::Categorie(); }
  void AjouterZerosTerminaux() override;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void DoExit() override;

private:
  QTableWidget* CreerListe();
  TCompletionCompte Completion() const;
  // The completion of the text at caret P, the proposal after the caret selected.
  void Completer(int P);
  void PlacerListe();
  void CacherListe();
  void MontrerListe();
  void AfficherEntree(int Ligne, int Curseur);
  // KeyDown of the platform: true when the key was swallowed.
  bool ToucheEnfoncee(QKeyEvent* Event);

  QTableWidget* FListe = nullptr;
  QTimer* FTimer;
  std::function<void()> FSavOnExit;
  bool FRechercheInc = true;
  bool FCptExistant = false;
  bool FZeros = false;
  bool FTableCompteVide = false;
  bool FAffListeDeroulante = false;
  bool FValideParToucheEntree = false;
  bool FAffCptInterdit = true;
  std::string FTimerRacine;
  int FTimerSS = 0;
  bool FTimerCC = false;
  std::string FRacinePrecedente;
  bool FRacinePrecedenteValide = false;
};

}  // namespace kel
