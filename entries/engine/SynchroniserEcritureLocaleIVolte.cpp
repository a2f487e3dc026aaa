// The mapper's steps for the web copy of the dossier: the account statements, the entry and line statements
// the generator queued with code markers, the due dates and the payment approvals, and the clearing of the
// copy's temporary codes.
//
// A queued statement holds user texts (labels, references) written for the copy's session: between quotes,
// inner quotes doubled, backslashes as they stand (NO_BACKSLASH_ESCAPES). A marker is only ever written by
// the generator where a number goes, so markers are looked for outside the quoted texts: a label that holds
// a marker's characters, ";" or a quote is never taken for one and reaches the copy as it was typed. The
// statements are never split (a line's statement is "UPDATE …;INSERT …"): they go whole.
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/KELBdd.h"
#include "data/TKELDAL.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/memtable/MemTable.h"
#include "dossier/CopieWebDossier.h"
#include "entries/engine/BAPBAE.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

namespace {

constexpr std::string_view DelimiteurEcrIVolte = ";°£;";
constexpr std::string_view DelimiteurLeIVolte = ";µ%;";
constexpr std::string_view DelimiteurThreadIVolte = ";§§;";

// One marker found in a statement: where it stands and, for a code marker, the code between its delimiters
// (none when that text is not a whole decimal number).
struct TMarqueurIVolte {
  size_t Debut = 0;
  size_t Longueur = 0;
  std::optional<int32_t> Code;
};

// The position just past the quoted text that opens at Debut (a doubled quote stays inside); the end of the
// statement for a text left open.
size_t FinLitteralIVolte(const std::string& Texte, size_t Debut) {
  const char guillemet = Texte[Debut];
  size_t i = Debut + 1;
  for (;;) {
    const size_t fin = Texte.find(guillemet, i);
    if (fin == std::string::npos) return Texte.size();
    if (fin + 1 < Texte.size() && Texte[fin + 1] == guillemet) {
      i = fin + 2;
      continue;
    }
    return fin + 1;
  }
}

// The markers of one kind outside the statement's quoted texts, in order. A code marker runs from its
// delimiter to the next one (";°£;-4;°£;"); the thread marker is its delimiter alone. A delimiter left
// without its closing one is no marker (the caller finds it left over).
std::vector<TMarqueurIVolte> MarqueursIVolte(const std::string& Texte, std::string_view Delimiteur, bool AvecCode) {
  std::vector<TMarqueurIVolte> marqueurs;
  size_t i = 0;
  while (i < Texte.size()) {
    const char c = Texte[i];
    if (c == '\'' || c == '"' || c == '`') {
      i = FinLitteralIVolte(Texte, i);
      continue;
    }
    if (Texte.compare(i, Delimiteur.size(), Delimiteur) != 0) {
      ++i;
      continue;
    }
    if (!AvecCode) {
      marqueurs.push_back({i, Delimiteur.size(), std::nullopt});
      i += Delimiteur.size();
      continue;
    }
    const size_t debutCode = i + Delimiteur.size();
    const size_t fin = Texte.find(Delimiteur, debutCode);
    if (fin == std::string::npos) break;
    TMarqueurIVolte m{i, fin + Delimiteur.size() - i, std::nullopt};
    int32_t code = 0;
    if (TryStrToInt(Texte.substr(debutCode, fin - debutCode), code)) m.Code = code;
    marqueurs.push_back(m);
    i = fin + Delimiteur.size();
  }
  return marqueurs;
}

std::string RemplacerMarqueursIVolte(const std::string& Texte, const std::vector<TMarqueurIVolte>& Marqueurs,
                                     const std::string& Valeur) {
  std::string resultat;
  resultat.reserve(Texte.size());
  size_t position = 0;
  for (const TMarqueurIVolte& m : Marqueurs) {
    resultat.append(Texte, position, m.Debut - position);
    resultat += Valeur;
    position = m.Debut + m.Longueur;
  }
  resultat.append(Texte, position, std::string::npos);
  return resultat;
}

// Whether a delimiter of any marker is still in the statement, outside its quoted texts.
bool MarqueurRestantIVolte(const std::string& Texte) {
  for (const std::string_view delimiteur : {DelimiteurEcrIVolte, DelimiteurLeIVolte, DelimiteurThreadIVolte})
    if (!MarqueursIVolte(Texte, delimiteur, false).empty()) return true;
  return false;
}

// The code a map gives a marker's code; 0 when the marker has no code or the map none for it.
int32_t CodeMarqueurIVolte(const std::vector<TMarqueurIVolte>& Marqueurs, const std::map<int32_t, int32_t>& Dictionnaire) {
  if (Marqueurs.empty() || !Marqueurs[0].Code) return 0;
  auto it = Dictionnaire.find(*Marqueurs[0].Code);
  return it != Dictionnaire.end() ? it->second : 0;
}

void SignalerRequeteIVolteNonEnvoyee(const std::string& Requete) {
  KELLog::Signaler("Instruction non envoyée à la base I-Volte : code temporaire sans code serveur (" + Requete + ")");
}

}  // namespace

// ---- Connection and helpers ---------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::OuvrirBaseSynchroIVolte() {
  if (!FDataBaseIVolte || !FBaseIVolteAccessible)
    throw EGestion("La base I-Volte du dossier n'est pas accessible : les écritures ne peuvent pas y être écrites.");
  FDataBaseIVolte->Open();
}

void TSynchroniserEcritureLocale::EnvoyerRequeteIVolte(const std::string& Requete) {
  TKELDAL* moteur = FDataBaseIVolte->Moteur();
  if (auto* mysql = dynamic_cast<TKELMoteurMySQL*>(moteur))
    mysql->EnvoyerRequeteSansAdaptation(Requete);
  else if (auto* service = dynamic_cast<IKELMoteurWebService*>(moteur))
    service->EnvoyerRequeteSansAdaptation(Requete);
  // The web copy has no other engine.
}

void TSynchroniserEcritureLocale::DansBlocIVolte(const std::function<void()>& Action) {
  FDataBaseIVolte->DebutBlocTransactionnel(false);
  try {
    Action();
  } catch (...) {
    try {
      FDataBaseIVolte->AnnulerBlocTransactionnel();
    } catch (...) {
      // The step's own failure is the one told.
    }
    throw;
  }
  FDataBaseIVolte->FinBlocTransactionnel();
}

int32_t TSynchroniserEcritureLocale::LireEntierIVolte(const std::string& Requete) {
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(*FDataBaseIVolte, Requete);
  return requete->IsEmpty() ? 0 : requete->Fields()[0]->AsInteger();
}

bool TSynchroniserEcritureLocale::SynchroBAPBAEIVolteDisponible() {
  if (FPresenceTableBAPBAETeste) return FSynchroBAPBAEIVolteDisponible;
  FPresenceTableBAPBAETeste = true;
  FSynchroBAPBAEIVolteDisponible = true;
  try {
    KELBdd::CreerRequete(*FDataBaseIVolte, "SELECT 1 FROM BAP_BAE WHERE 1 = 0");
  } catch (const std::exception& e) {
    FSynchroBAPBAEIVolteDisponible = false;
    KELLog::Ecrire("SynchroBAPBAEIVolteDisponible",
                   Format("Synchronisation iVolte des BAP/BAE ignorée : table BAP_BAE inaccessible dans la base "
                          "iVolte. Détail : %s",
                          MessageException(e)));
  }
  return FSynchroBAPBAEIVolteDisponible;
}

// ---- The step -------------------------------------------------------------------------------------------------

void TSynchroniserEcritureLocale::SynchroniserIVolte() {
  NettoyerCodesTemporairesIVolte();
  std::exception_ptr erreur;
  try {
    SynchroniserComptesIVolte();
    SynchroniserEcrituresIVolte();
    SynchroniserLignesEcrituresIVolte();
    SynchroniserEcheancesIVolte();
  } catch (...) {
    erreur = std::current_exception();
  }
  try {
    NettoyerCodesTemporairesIVolte();
  } catch (...) {
    if (!erreur) erreur = std::current_exception();
  }
  if (erreur) std::rethrow_exception(erreur);
}

void TSynchroniserEcritureLocale::NettoyerCodesTemporairesIVolte() {
  // On the connection object itself: the registry finds databases by their database name, which is the
  // copy's schema here.
  KELBdd::ExecuterSQL(*FDataBaseIVolte, Format("UPDATE ECRITURE SET ECR_CODE_TEMP = 0, ECR_THREADID = 0 WHERE "
                                               "ECR_THREADID = %d",
                                               static_cast<int>(FThreadIdEnCours)));
}

void TSynchroniserEcritureLocale::SynchroniserComptesIVolte() {
  DebuterEtape(static_cast<int32_t>(FCompteIVolte.size()), "Génération des comptes I-Volte...");
  // Written for the copy's session like the entries' statements: sent as they stand too, so that a
  // backslash closing a label is not read by the Jet translation as an escape.
  DansBlocIVolte([&] {
    for (const auto& [compte, requete] : FCompteIVolte) {
      (void)compte;
      EnvoyerRequeteIVolte(requete);
      Avancer();
    }
  });
  FCompteIVolte.clear();
}

void TSynchroniserEcritureLocale::SynchroniserEcrituresIVolte() {
  DebuterEtape(static_cast<int32_t>(FEcritureIVolte.size()), "Génération des écritures I-Volte...");
  const std::string thread = std::to_string(FThreadIdEnCours);
  DansBlocIVolte([&] {
    for (const TEcritureIVolte& ecriture : FEcritureIVolte) {
      const std::vector<TMarqueurIVolte> marqueurs = MarqueursIVolte(ecriture.Requete, DelimiteurEcrIVolte, true);
      const int32_t code = CodeMarqueurIVolte(marqueurs, FDictionnaireEcrCode);
      std::string texte;
      if (code != 0) {
        texte = RemplacerMarqueursIVolte(ecriture.Requete, marqueurs, std::to_string(code));
        texte = RemplacerMarqueursIVolte(texte, MarqueursIVolte(texte, DelimiteurThreadIVolte, false), thread);
      }
      if (code != 0 && !MarqueurRestantIVolte(texte))
        EnvoyerRequeteIVolte(texte);
      else
        SignalerRequeteIVolteNonEnvoyee(ecriture.Requete);
      Avancer();
    }
  });
  // The copy's own entry codes, under the temporary codes the statements wrote.
  std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
      *FDataBaseIVolte, Format("SELECT ECR_CODE, ECR_CODE_TEMP FROM ECRITURE WHERE ECR_THREADID = %d",
                               static_cast<int>(FThreadIdEnCours)));
  while (!requete->Eof()) {
    const int32_t temp = static_cast<int32_t>(requete->FieldByName("ECR_CODE_TEMP").AsFloat());
    if (FDictionnaireEcrCodeIVolte.count(temp) == 0)
      FDictionnaireEcrCodeIVolte[temp] = requete->FieldByName("ECR_CODE").AsInteger();
    requete->Next();
  }
}

void TSynchroniserEcritureLocale::SynchroniserLignesEcrituresIVolte() {
  DebuterEtape(static_cast<int32_t>(FLigneEcritureIVolte.size()), "Génération des lignes d'écritures I-Volte...");
  DansBlocIVolte([&] {
    for (const TLigneEcritureIVolte& ligne : FLigneEcritureIVolte) {
      const std::vector<TMarqueurIVolte> lignes = MarqueursIVolte(ligne.Requete, DelimiteurLeIVolte, true);
      const int32_t code = CodeMarqueurIVolte(lignes, FDictionnaireLeCode);
      std::string texte;
      if (code != 0) {
        texte = ligne.Requete;
        // A line of a new entry names the copy's code of that entry; one of a stored entry carries it already.
        const std::vector<TMarqueurIVolte> ecritures = MarqueursIVolte(texte, DelimiteurEcrIVolte, true);
        const int32_t ecriture = CodeMarqueurIVolte(ecritures, FDictionnaireEcrCodeIVolte);
        if (ecriture != 0) texte = RemplacerMarqueursIVolte(texte, ecritures, std::to_string(ecriture));
        texte = RemplacerMarqueursIVolte(texte, MarqueursIVolte(texte, DelimiteurLeIVolte, true), std::to_string(code));
      }
      // An entry marker left (the entry is not in the copy) would make the statement fail or write the line
      // under a wrong entry: it is not sent.
      if (code != 0 && !MarqueurRestantIVolte(texte))
        EnvoyerRequeteIVolte(texte);
      else
        SignalerRequeteIVolteNonEnvoyee(ligne.Requete);
      Avancer();
    }
  });
  // After the block: the approvals look the lines up in the copy, which must hold them by then.
  SynchroniserBAPsLignesIVolte();
}

void TSynchroniserEcritureLocale::SynchroniserBAPsLignesIVolte() {
  if (FBAPsLignes.empty() || !SynchroBAPBAEIVolteDisponible()) return;
  std::set<int32_t> purgees;
  std::set<std::string> ecrites;
  DansBlocIVolte([&] {
    for (const TBAP& bap : FBAPsLignes) {
      auto it = FDictionnaireLeCode.find(bap.LE_CODE);
      if (it == FDictionnaireLeCode.end()) continue;
      const int32_t serveur = it->second;
      std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete(
          *FDataBaseIVolte, Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %d)", serveur));
      std::vector<int32_t> codes;
      while (!requete->Eof()) {
        codes.push_back(requete->Fields()[0]->AsInteger());
        requete->Next();
      }
      if (codes.size() != 1) {
        KELLog::Signaler(Format("Un BAP sur la ligne d'écriture %d n'a pas été trouvé pendant la synchronisation "
                                "IVolte (LE_CODE_MDB : %d)",
                                bap.LE_CODE, serveur));
        continue;
      }
      const int32_t web = codes[0];
      if (!ecrites.insert(std::to_string(web) + "|" + bap.BAP_VALIDATEUR).second) continue;
      if (purgees.insert(web).second) KELBdd::ExecuterSQL(*FDataBaseIVolte, RequeteSuppressionBAPLigne(web));
      KELBdd::ExecuterSQL(*FDataBaseIVolte,
                          RequeteAjoutBAPLigne(web, bap.BAP_VALIDATEUR, bap.BAP_DATE_VALIDATION, bap.BAP_AUTOMATIQUE));
    }
  });
}

void TSynchroniserEcritureLocale::SynchroniserEcheancesIVolte() {
  DebuterEtape(static_cast<int32_t>(FEcheances.size()), "Génération des lignes d'écritures I-Volte...");
  // No write block: each due date's code is read back right after its insertion, which must have reached
  // the copy by then. A due date met twice in the list is written once, as in the dossier.
  std::set<int32_t> vues;
  for (const TEcheance& ech : FEcheances) {
    auto ligne = FDictionnaireLeCode.find(ech.LE_CODE);
    auto echeance = FDictionnaireEchCode.find(ech.ECH_CODE);
    if (ligne != FDictionnaireLeCode.end() && echeance != FDictionnaireEchCode.end() && vues.insert(ech.ECH_CODE).second) {
      const int32_t serveur = echeance->second;
      const int32_t web =
          LireEntierIVolte(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %d)", ligne->second));
      if (web == 0) {
        // Never a due date under no line of the copy.
        KELLog::Signaler(Format("L'échéance %d n'a pas été écrite dans la base I-Volte : ligne d'écriture introuvable "
                                "(LE_CODE_MDB : %d)",
                                ech.ECH_CODE, ligne->second));
      } else {
        int annee = 0, mois = 0, jour = 0;
        DecodeDate(ech.ECH_DATE, annee, mois, jour);
        KELBdd::ExecuterSQL(
            *FDataBaseIVolte,
            Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT, ECH_VAL_ECR, ECH_BQE_DOSSIER, ECH_BQE_TIERS, "
                   "ECH_REGL, ECH_CODE_MDB) VALUES (%d, DATE('%d-%d-%d'), %s, %d, %d, %d, %s, %d)",
                   web, annee, mois, jour, KELValSQL::Monnaie(ech.ECH_MONTANT), ech.ECH_VAL_ECR, ech.ECH_BQE_DOSSIER,
                   ech.ECH_BQE_TIERS,
                   KELValSQLJet::Instance().Texte(ech.ECH_REGL == '\0' ? std::string() : std::string(1, ech.ECH_REGL)),
                   serveur));
        const int32_t code = LireEntierIVolte(Format("SELECT ECH_CODE FROM ECHEANCE WHERE (ECH_CODE_MDB = %d)", serveur));
        if (ech.BAPs && ech.BAPs->GetCount() > 0 && SynchroBAPBAEIVolteDisponible()) {
          for (int32_t i = 0; i < ech.BAPs->GetCount(); ++i) {
            const TBAP bap = ech.BAPs->LBAPs(i);
            KELBdd::ExecuterSQL(*FDataBaseIVolte, RequeteAjoutBAPEcheance(code, bap.BAP_VALIDATEUR,
                                                                          bap.BAP_DATE_VALIDATION, bap.BAP_AUTOMATIQUE));
          }
        }
      }
    }
    Avancer();
  }
}

}  // namespace kel
