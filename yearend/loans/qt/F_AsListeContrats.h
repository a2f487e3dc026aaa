// TFormAsListeContrats: what the loans' list and the leasing contracts' list have in common, a grid of numbered
// contracts one of which is current, and the actions the user runs on it: add or change through the contract
// form (Enter or a double click), delete (Delete, not with Ctrl), tick (Space, then the next row), renumber or
// copy through the grid's pop-up and the numbering dialog, generate and reconcile the ticked contracts' entries.
// Each list gives its texts and its contracts' rules as a table (TDescriptionListeContrats) and fills its rows
// through the hooks below. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TAttente;
class TFormAsChoixEcriture;
class TGenererEcritureAssistant;

struct TDescriptionListeContrats {
  const char* NomObjet;
  QStringList Entetes;
  std::vector<int> ColonnesADroite;
  const char* Ajouter;  // the buttons on a contract
  const char* Modifier;
  const char* Supprimer;
  const char* ModifierNumero;  // the pop-up's items
  const char* Dupliquer;
  const char* TypeNumero;      // the numbering dialog's kind of contract
  const char* NumeroExiste;    // the warning when the new number is taken
  const char* AttenteRenumerotation;  // the wait windows' names
  const char* AttenteCopie;
  bool (*Existe)(const std::string& Numero);
  void (*BasculerCoche)(const std::string& Numero);
  void (*Renumeroter)(const std::string& Ancien, const std::string& Nouveau);
  void (*Copier)(const std::string& Ancien, const std::string& Nouveau);
  // The error raised when the new number is not found after the renumbering / the copy (none: the list just
  // stays where it is).
  const char* NonTrouveRenumerotation;
  const char* NonTrouveCopie;
};

class TFormAsListeContrats : public TFicheBDD {
  Q_OBJECT
public:
  // The rows loaded again, the current contract kept when it is still there (else the first row).
  void Rafraichir();
  std::string NumeroCourant() const;

  // The contract form on a new contract / on the current one (a new one when there is none).
  void Ajouter();
  void Modifier();
  virtual void Supprimer() = 0;
  void BasculerSelection();
  // The renumbering (Copier false) or the copy of the current contract to the number asked.
  void ModifierNumero(bool Copier);
  // The ticked contracts' entries: generated after the entry choice, or reconciled with the books.
  virtual void Generer() = 0;
  virtual void Rapprocher() = 0;

  // The new number of a renumbering or copy (the numbering dialog unless a test answers).
  std::function<bool(const std::string& Ancien, std::string& Nouveau)> DemanderNumero;

  QTableWidget* DBGridListe;
  QMenu* PopupMenuGrille;
  QAction *ActionModifierNumero, *ActionDupliquer;
  QPushButton *BitBtnAjouter, *BitBtnModifier, *BitBtnSupprimer, *BitBtnCreer, *BitBtnRapprochement, *BitBtnFermer;

protected:
  TFormAsListeContrats(TDescriptionListeContrats Description, QWidget* Parent);
  bool eventFilter(QObject* Objet, QEvent* Event) override;

  // A button of the list's column (no default button), and its action run as a window action.
  QPushButton* BoutonListe(const char* Nom, const char* Texte);
  void SurClic(QPushButton* Bouton, std::function<void()> Action);
  // "Créer les écritures..." and "Rapprochement...", made where the list places them among its buttons.
  void CreerBoutonsGeneration();
  void AllerA(const std::string& Numero);
  // The shared buttons: those on the current contract with rows, the generation's with a ticked contract.
  void ActiverBoutons(bool Lignes, bool Coche);
  // The buttons brought up to date when a generation ends, whichever way it ends.
  struct TBoutonsEnFin {
    TFormAsListeContrats& Liste;
    ~TBoutonsEnFin() { Liste.ActualiserBoutons(); }
  };

  // A generator of several entries with the dossier's analytic setting, its pending tables made afresh.
  static void PreparerGenerateur(TGenererEcritureAssistant& Gen, const std::string& SousTitre);
  // The end of a generation: the entry choice shown, the pending entries previewed under the function code and
  // transferred, then the entries they replace deleted (their count, once transferred, from NbRemplacees when
  // it is given) and the list refreshed; false when the user stopped or nothing was to generate.
  // RienAGenerer, when given, is the warning shown when the choice was confirmed and left nothing pending.
  bool TransfererEcritures(TFormAsChoixEcriture& Choix, TGenererEcritureAssistant& Gen, const char* FctCode,
                           const std::function<void(TAttente*)>& SupprimerRemplacees,
                           const std::function<int()>& NbRemplacees = nullptr, const char* RienAGenerer = nullptr);

  // The rows shown, in grid order, and their cells.
  virtual void ChargerContrats() = 0;
  virtual int NombreContrats() const = 0;
  virtual const std::string& NumeroContrat(int Ligne) const = 0;
  virtual std::vector<std::string> CellulesContrat(int Ligne) const = 0;
  virtual void ActualiserBoutons() = 0;
  // The contract form on Numero (empty: a new contract); the number stored, empty when none was.
  virtual std::string SaisirContrat(const std::string& Numero) = 0;
  // Before the grid's pop-up is shown.
  virtual void AvantMenuGrille() {}

private:
  TDescriptionListeContrats FDescription;
};

// The rows of a list held as the list's own records, each with its contract number in Numero.
template <class TLigne> class TFormAsListeContratsDe : public TFormAsListeContrats {
protected:
  using TFormAsListeContrats::TFormAsListeContrats;
  int NombreContrats() const override { return static_cast<int>(FLignes.size()); }
  const std::string& NumeroContrat(int Ligne) const override { return FLignes[static_cast<size_t>(Ligne)].Numero; }
  std::vector<TLigne> FLignes;
};

}  // namespace kel
