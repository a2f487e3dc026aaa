// The revision and supervision visas of the revision balance's lines without the window: what changed since the
// balance was loaded (the window paints from the loaded rows corrected by these lists, without reloading), the
// per-cycle counters kept in step, the image and revised percentage of a cycle node, and the visa of one line
// (an account through the ledger's marks, a collective on all its accounts in one statement). Main thread,
// dossier open.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/ValidationCycle.h"

namespace kel {

// The loaded visa of a balance line (the query's REVISE%s, SUPERVISE%s, COL_CODE_REV%s, COL_CODE_SUP%s).
struct TVisaLigne {
  std::string CptCode, Cycle;
  bool Revise = false, Supervise = false;
  std::string ColRev, ColSup;
};

// The accounts whose visa changed since the balance was loaded.
struct TListesVisas {
  std::set<std::string> Revise, Supervise;              // now the opposite of the loaded state
  std::set<std::string> ReviseColDif, SuperviseColDif;  // set again by another collaborator than the loaded one
  void Vider();
  // The loaded flag corrected by the changed list.
  bool EtatVisa(bool Revision, const TVisaLigne& L) const;
  // Whether the toggle must be written: putting it when off or when another collaborator's (CollabVisa)
  // visa is replaced; taking it off when on.
  bool VisaAModifier(bool Revision, bool Viser, const TVisaLigne& L, const std::string& CollabVisa) const;
  void MajListesVisa(bool Revision, const TVisaLigne& L, bool Viser);
};

// One account moved between the revised (Revision) or supervised counters of its cycle and of "*"; a counter
// never goes below 0. EGestion "Cycle "%s" non trouvé !" for a missing row.
void MajCompteursCycle(TCompteursCycles& Compteurs, bool Revision, const std::string& Cycle, bool Viser,
                       const std::string& Suffixe);
// 100 when the row counts nothing at all; else the integer percentage of revised accounts, 1 when that gives
// 0 while one is revised.
int32_t PourcentageRevise(const TCompteursCycle& Ligne, const std::string& Suffixe);
// The image index of a cycle node: supervalidated 35 (36 with a cycle note), validated 37 (38), every account
// supervised 18 (28), else by revised percentage; -1 for none.
int32_t ImageNoeudCycle(const TMarquesCycle& Marques, const TCompteursCycle& Ligne, const std::string& Suffixe,
                        bool AvecNote);

// The visas of the balance of one window.
class TVisasBalance {
public:
  TCompteursCycles Compteurs;
  TListesVisas Listes;
  std::string Suffixe;          // "" for N, "_NP1" for N+1
  bool AutoriserRSUP = false;
  bool AccesEntreprise = false;
  // The ledger's marks of one account (defaults: ReviserCompte and SuperviserCompte of the ledger's marks).
  std::function<void(const std::string& Compte, bool Viser)> EcrireRevision, EcrireSupervision;
  // The warnings of the cycle marks a visa takes back (none shown when empty).
  TAvertissement Avertir;

  TVisasBalance();

  // The refusal of the revision toggle on the line, empty when allowed.
  std::string RefusRevision(TTypeLigneBalance Type, const TVisaLigne& L) const;
  std::string RefusSupervision(const TVisaLigne& L) const;
  // The revision visa of an account line: written when VisaAModifier says so, with counters and lists and the
  // selected cycle ("*" included) devalidated and de-supervalidated. True when written.
  bool ReviserCompte(const TVisaLigne& L, bool Reviser, const std::string& CycleSelectionne);
  bool SuperviserCompte(const TVisaLigne& L, bool Superviser);
  // The visa on every account of the collective line (Code "41": customers without collective, "40":
  // suppliers), in one statement; the counters reloaded.
  void ViserCollectif(const std::string& Code, bool Revision, bool Viser, const std::string& CycleSelectionne);
};

// The question before a visa on a collective line.
std::string QuestionVisaCollectif(bool Revision, bool Viser, const std::string& Code);

}  // namespace kel
