// Duplicate piece and invoice numbers, checked in the background (see ControleDoublons.h).
#include "entries/windows/ControleDoublons.h"

#include <exception>
#include <list>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "foundation/Conversions.h"
#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

// One count, as NumeroPieceExiste makes it: a failing statement is reported and counts as not used.
bool NumeroUtilise(TKELDataBase& Base, const TDemandeDoublonPiece& D, const std::string& Numero, bool ForcerPiece,
                   const std::string& Compte, const std::function<void(const std::string&)>& Erreur) {
  // The question is built from the copied request alone, so a worker reads nothing of the form or
  // of the open dossier here.
  TQuestionNumeroPiece q;
  q.Piece = Numero;
  q.Journal = D.JnlCodeThread;
  q.Compte = Compte;
  q.EcrCodeExclu = D.EcrCodeThread;
  // The invoice column is searched only when the dossier numbers invoices and the caller does not
  // force the piece column; an invoice number in a dossier without that numbering is searched
  // among the pieces.
  q.ColonneFacture = D.NumerotationFacture && !ForcerPiece;
  q.Debut = D.DebutExercice;
  q.Fin = D.FinExercice;
  try {
    return NumeroPieceUtilise(Base, q);
  } catch (const std::exception& e) {
    if (Erreur) Erreur(MessageException(e));
    else TErreurInattendue::EnvoyerInformation(MessageException(e));
    return false;
  }
}

}  // namespace

TResultatDoublonPiece ControlerDoublonPiece(TKELDataBase& Base, const TDemandeDoublonPiece& D,
                                            const std::function<void(const std::string&)>& Erreur) {
  TResultatDoublonPiece r;
  // A row that is not being edited is not checked: both answers stay false and no query is made.
  if (!D.KbmEnEditionThread) return r;
  const std::string compte = Trim(D.CptCodeThread);
  // The piece first, then the invoice when the journal numbers invoices.
  for (const bool facture : {false, true}) {
    if (facture && !D.JournalNumFacture) break;
    const std::string& numero = facture ? D.LeFactThread : D.LePieceThread;
    bool utilise = false;
    // Nature 2 searches the number whatever the account. Nature 1 searches it within the supplier
    // account, and only for a journal of type "P", or of type "B" when the row's account starts
    // with 'F': "F001" is checked there, "C001" is not. Any other case answers false.
    if (D.JnlNatThread == 2) {
      utilise = NumeroUtilise(Base, D, numero, !facture, "", Erreur);
    } else if (D.JnlNatThread == 1 && !D.CptORITrouverThread.empty() &&
               (D.JnlTypeThread == "P" || (D.JnlTypeThread == "B" && !compte.empty() && compte[0] == 'F'))) {
      utilise = NumeroUtilise(Base, D, numero, !facture, D.CptORITrouverThread, Erreur);
    }
    (facture ? r.ValFactureThread : r.ValPieceThread) = utilise;
  }
  return r;
}

std::string AliasThreadDoublon() {
  static const char Caracteres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+-/*_";
  thread_local std::mt19937 generateur{std::random_device{}()};
  // sizeof counts the closing null character, so the last valid index is sizeof - 2: 67 characters
  // give a size of 68 and draws from 0 to 66.
  std::uniform_int_distribution<size_t> tirage(0, sizeof Caracteres - 2);
  std::string alias = "DB_D_THREADDOUBLON";
  for (int i = 0; i < 10; ++i) alias += Caracteres[tirage(generateur)];
  return alias;
}

// Shared by the form's object and its workers. Verrou guards Threads, Restes and Ferme; workers
// hold the state weakly, so a call still queued after the form has gone finds nothing and stops.
struct TControleDoublonPiece::TEtat {
  TPoster Poster;
  int EnCours = 0;  // main thread only
  std::mutex Verrou;
  std::list<std::thread> Threads;
  std::vector<std::shared_ptr<TKELDataBase>> Restes;
  bool Ferme = false;
};

TControleDoublonPiece::TControleDoublonPiece(TPoster Poster) : FEtat(std::make_shared<TEtat>()) {
  FEtat->Poster = std::move(Poster);
}

TControleDoublonPiece::~TControleDoublonPiece() {
  std::list<std::thread> threads;
  {
    std::lock_guard<std::mutex> garde(FEtat->Verrou);
    FEtat->Ferme = true;
    // The threads are taken out under the lock but joined without it: a worker needs Verrou to
    // finish, and joining while holding it would block both for good.
    threads.swap(FEtat->Threads);
  }
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
  // After the joins no worker can add to Restes, so the connections are released here, on the
  // thread that created them.
  FEtat->Restes.clear();
}

int TControleDoublonPiece::EnCours() const { return FEtat->EnCours; }

void TControleDoublonPiece::Lancer(const TDemandeDoublonPiece& Demande, TResultat Resultat) {
  Lancer(Demande, ConnexionComptaThread(), std::move(Resultat));
}

void TControleDoublonPiece::Lancer(const TDemandeDoublonPiece& Demande, const TConnexionComptaThread& Connexion,
                                   TResultat Resultat) {
  // Made here: its name goes into the registry of aliases, which belongs to the main thread; it goes back there
  // to be released.
  std::shared_ptr<TKELDataBase> base(CreerBaseThread(AliasThreadDoublon(), Connexion).release());
  std::weak_ptr<TEtat> etat = FEtat;
  ++FEtat->EnCours;
  // Held until the thread is stored in its list node: the worker must take the same lock before it
  // reports, so it cannot queue a call that joins a node still empty. List iterators stay valid
  // when other nodes are added or erased.
  std::lock_guard<std::mutex> garde(FEtat->Verrou);
  auto it = FEtat->Threads.emplace(FEtat->Threads.end());
  *it = std::thread([etat, base, Demande, Connexion, Resultat = std::move(Resultat), it]() mutable {
    TResultatDoublonPiece r;
    std::string echec;
    try {
      ConnecterBaseThread(*base, Connexion);
      r = ControlerDoublonPiece(*base, Demande);
    } catch (const std::exception& e) {
      echec = MessageException(e);
      // An empty echec means success further down, so a failure without a message takes the name
      // of its class.
      if (echec.empty()) echec = NomClasseException(e);
    } catch (...) {
      echec = "Exception inconnue";
    }
    try {
      // The connection is closed by the worker that opened it; only the object travels back to the
      // main thread.
      if (base->Connected()) base->Close();
    } catch (...) {
    }
    std::shared_ptr<TEtat> e = etat.lock();
    if (!e) return;
    std::lock_guard<std::mutex> garde(e->Verrou);
    if (e->Ferme) {
      // The form is closing and waits for this thread: it releases the object after the join.
      e->Restes.push_back(std::move(base));
      return;
    }
    // Poster must queue the call and return. Run on the spot, it would lock Verrou a second time
    // from the same thread and then try to join itself.
    e->Poster([etat, base = std::move(base), r, echec, Resultat, it]() mutable {
      // Released before the state is looked up, so the alias is given back even when the form no
      // longer exists.
      base.reset();
      std::shared_ptr<TEtat> e = etat.lock();
      if (!e) return;
      // Counted down ahead of the failure test, so a failed worker does not remain counted as
      // running.
      --e->EnCours;
      {
        std::lock_guard<std::mutex> garde(e->Verrou);
        if (it->joinable()) it->join();
        e->Threads.erase(it);
      }
      if (!echec.empty()) {
        KELLog::Signaler("Contrôle des doublons de pièce : " + echec);
        return;
      }
      Resultat(r);
    });
  });
}

}  // namespace kel
