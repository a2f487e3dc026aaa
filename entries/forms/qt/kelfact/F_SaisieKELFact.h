// The invoice-style entry frame: a header keyed as an invoice reads (journal, date, piece, invoice number, third
// party, total including VAT, credit note, label) and a grid of base rows each with its VAT code and amount. The
// entry is built in the host's generator while the user types, by the rules of entries/forms/SaisieKELFact.h.
#pragma once

#include <QFrame>

#include <functional>
#include <memory>
#include <string>

#include "entries/forms/SaisieKELFact.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kel {

class TDataSource;
class TDbGridSaisie;
class TEditMonnaie;
class TGenererEcriture;
class TKELTable;
class TMemTable;

class TFrameSaisieKELFact : public QFrame {
  Q_OBJECT
public:
  TFrameSaisieKELFact(QWidget* Parent, TGenererEcriture& GenEcr);
  ~TFrameSaisieKELFact() override;

  QLineEdit* EditListeJournal = nullptr;
  QLineEdit* EditCompteTTC = nullptr;
  QLineEdit* MaskEditDate = nullptr;
  QLineEdit* EditPiece = nullptr;
  QLineEdit* EditFacture = nullptr;
  TEditMonnaie* EditMonnaieTTC = nullptr;
  QCheckBox* CheckBoxAvoir = nullptr;
  QLineEdit* EditLibelle = nullptr;
  QToolButton* XPSpeedButtonForcerMT = nullptr;
  TDbGridSaisie* DbGridSaisie = nullptr;
  QLabel *LabelControleJournal = nullptr, *LabelControleDate = nullptr, *LabelControlePiece = nullptr,
         *LabelControleFacture = nullptr, *LabelControleCompteTTC = nullptr, *LabelControleTTC = nullptr;

  // Set by the host: the entry's lines changed (NumLigne -1: no particular line), the frame asks to close,
  // the current account changed.
  std::function<void(int32_t NumLigne, bool RafraichirGrille)> CallBackAffichageSaisie;
  std::function<void()> CallBackFermetureSaisie;
  std::function<void(const std::string& Compte)> CallBackChangementCompteCourant;
  bool FermetureEnCours = false;

  // The zones reloaded from the generator's entry, or cleared when it has none.
  void MajAffichageEcriture();
  void InitialiserAffichage();
  // The refusals are shown as warnings and answer false; nothing is stored then.
  bool ValiderEcriture();
  // The host passes its keys here; true when the frame used the key.
  bool GestionClavier(int Key, Qt::KeyboardModifiers Shift);
  TReglesSaisieKELFact& Regles() { return *FRegles; }
  TMemTable& TableGrille() { return *FGrille; }

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Construire();
  void QuitterZone(QObject* Zone);
  bool ControlerJournal();
  bool ControlerDate(int32_t& Annee, int32_t& Mois, int32_t& Jour) const;
  bool CreerLigneTiers();
  void ControlerNumero();
  void AppliquerJournal();
  void QuitterCompte();
  void QuitterTTC();
  void QuitterLibelle();
  void BasculerAvoir();
  void RemplirGrille();
  void ValiderCellule(const std::string& Champ, const std::string& Valeur);
  void MajAffichageSaisie(int32_t NumLigne, bool RafraichirGrille);
  std::string Journal() const;

  TGenererEcriture& FGenEcr;
  TKELTable& FJournal;
  std::unique_ptr<TReglesSaisieKELFact> FRegles;
  std::unique_ptr<TMemTable> FGrille;
  std::unique_ptr<TDataSource> FSource;
  std::vector<TLigneGrilleKELFact> FLignes;
  bool FRemplissage = false;
  QObject* FZoneClavier = nullptr;  // the zone whose key is being handled
};

// The frame given to the entry form of entries/forms/qt (through its frame hook), called by the program's window
// start-up.
void InstallerCadreSaisieKELFact();

}  // namespace kel
