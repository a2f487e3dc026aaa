// The background check of a grid row's piece and invoice numbers: each exit from the account, piece or invoice
// column starts a worker that opens its own connection to the dossier's accounting database and says whether
// another posted entry of the exercise already carries the numbers. Typing is never blocked and nothing is
// refused: the form only marks the row and shows a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dossier/context/EcrituresDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

// What a worker is given, read on the main thread before it starts; it reads nothing else.
struct TDemandeDoublonPiece {
  std::string JnlTypeThread, JnlCodeThread;
  int32_t JnlNatThread = 0;
  int32_t EcrCodeThread = -1, LeCodeThread = -1;
  std::string CptCodeThread, LeFactThread, LePieceThread;
  TDateTime DateTmpThread = 0;
  bool KbmEnEditionThread = false;
  std::string CptORITrouverThread;  // the entry's supplier account
  bool JournalNumFacture = false;   // the journal numbers invoices
  // The exercise holding DateTmpThread and the dossier's invoice numbering, as NumeroPieceExiste reads them.
  TDateTime DebutExercice = 0, FinExercice = 0;
  bool NumerotationFacture = false;
};

struct TResultatDoublonPiece {
  bool ValPieceThread = false, ValFactureThread = false;
};

// The rule of the check, on any database object the caller owns; the count's statement failing is reported
// through Erreur (default: an information report) and counts as not used.
TResultatDoublonPiece ControlerDoublonPiece(TKELDataBase& Base, const TDemandeDoublonPiece& Demande,
                                            const std::function<void(const std::string&)>& Erreur = {});

// "DB_D_THREADDOUBLON" followed by ten characters drawn uniformly among the digits, the letters and "+-/*_".
std::string AliasThreadDoublon();

// The workers of one form. Lancer runs on the main thread; each result comes back through Poster, a queued call
// on the main thread, in the order the workers end. A worker that fails writes a report line and calls back
// nothing. The destructor waits for the running workers; their results are then dropped.
class TControleDoublonPiece {
public:
  using TPoster = std::function<void(std::function<void()>)>;
  using TResultat = std::function<void(const TResultatDoublonPiece&)>;
  explicit TControleDoublonPiece(TPoster Poster);
  ~TControleDoublonPiece();
  TControleDoublonPiece(const TControleDoublonPiece&) = delete;
  TControleDoublonPiece& operator=(const TControleDoublonPiece&) = delete;

  // Connexion defaults to the open dossier's (ConnexionComptaThread).
  void Lancer(const TDemandeDoublonPiece& Demande, TResultat Resultat);
  void Lancer(const TDemandeDoublonPiece& Demande, const TConnexionComptaThread& Connexion, TResultat Resultat);
  // Workers started whose result has not been delivered yet (main thread).
  int EnCours() const;

private:
  struct TEtat;
  std::shared_ptr<TEtat> FEtat;
};

}  // namespace kel
