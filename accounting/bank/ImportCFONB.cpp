// The CFONB 120 import (TDataModuleKELBank::AjoutReleve): the input is copied into the user's temporary
// folder, its records sorted so that the statements of one account found in one run merge into one, then
// each statement is filed into KEL_BANQUE unless the store already holds it.
//
// When the commons in use are a local replica, the statements filed are copied to the commons of origin at the
// end of the run.
//
// Nothing of the file is left out without a "(REJ) Ligne %d - ..." line naming the line of its own file: an
// operation whose date or amount does not convert costs itself only; a statement whose old or new balance
// does not convert, or that ends before its new balance, is refused under the line of its old balance. The
// temporary copy is removed whatever the way out.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "accounting/bank/D_KELBank.h"
#include "accounting/bank/OutilsBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

constexpr const char* PrefixeNomFic = "NOM_FIC_ORIGINE=";

bool CommencePar(const std::string& Texte, const std::string& Debut) { return Texte.compare(0, Debut.size(), Debut) == 0; }

// Positions 1-based, both included; blanks past the end of a record shortened by its trim.
std::string Zone(const std::string& R, size_t De, size_t A) {
  std::string z = De - 1 < R.size() ? R.substr(De - 1, A - De + 1) : std::string();
  z.resize(A - De + 1, ' ');
  return z;
}

std::string Texte(const std::string& Octets) { return pagescode::DepuisANSI(Octets); }

std::string JourMoisAnnee(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%d/%d/%d", j, m, a);
}

// One stored record of the sorting pass (the work table of the import).
struct TEnregEtebac {
  std::string Bq, Typ, Info, Libc, NomFic;
  TDateTime Dat = 0;
  int32_t Code = 0, MM = 0, AA = 0, IndiceScinder = 0;
  int32_t Ligne = 0;  // of an old balance, in its own file
  bool Supprime = false;
};

struct TCleGroupe {
  std::string Bq;
  int32_t Indice = 0, AA = 0, MM = 0;
  auto operator<=>(const TCleGroupe&) const = default;
};

// A record read from the input with the number of its line (or of its 120-byte slice).
struct TEnregLu {
  std::string Texte;
  int32_t Ligne = 0;
};

// A record longer than 120 once trimmed, said with the length of its line.
std::string TropLong(const std::string& Ligne) {
  return Format("Enregistrement de %d caractères au lieu de 120", static_cast<int>(Ligne.size()));
}

// The value checks of the sorting pass, so that a bad record is known before its statement is stored.
void VerifierEnregistrement(const std::string& R, const std::string& Ligne) {
  // Its zones would be read from the wrong places (a label run over them gave the amount of its letters).
  if (R.size() > 120) throw EConvertError(TropLong(Ligne));
  TDateTime d = 0;
  const std::string code = R.substr(0, 2);
  if (code != "01" && code != "04" && code != "07") return;
  if (!LireDateJJMMAA(Zone(R, 35, 40), false, d))
    throw EConvertError(Format("'%s' n'est pas une date correcte", Trim(Zone(R, 35, 40))));
  LireMontantCFONB(Zone(R, 91, 104));
}

}  // namespace

class TDataModuleKELBank::TImportCFONB {
public:
  TImportCFONB(TDataModuleKELBank& Module, const std::string& NomFic, bool AjoutLigne, TTypeRecup TypeRecup,
               bool ScinderRel, TAttente* Attente)
      : M(Module), FNomFic(NomFic), FAjoutLigne(AjoutLigne), FTypeRecup(TypeRecup), FScinder(ScinderRel),
        FAttente(Attente) {}

  void Executer() {
    std::vector<TEnregLu> enregs;
    if (!Lire(enregs)) return;
    ChargerBanques();
    if (FScinder) Passe0(enregs);
    Passe1(enregs);
    Passe2();
    if (!FRepliques.empty()) RepliquerReleves();
  }

private:
  TDataModuleKELBank& M;
  std::string FNomFic;
  bool FAjoutLigne;
  TTypeRecup FTypeRecup;
  bool FScinder;
  TAttente* FAttente;

  struct TBanque {
    std::string Cab, Dos, Jnl;
  };
  std::map<std::string, TBanque> FBanques;
  std::vector<TEnregEtebac> FTable;
  std::set<std::string> FAScinder;
  // The statements filed into a local replica of the commons, copied to the commons of origin at the end.
  std::vector<int32_t> FRepliques;

  void Erreur(const std::string& Ligne) { M.FErreurs.Liste().Ajouter(Ligne); }

  // ---- Preparation -------------------------------------------------------------------------------------
  bool Lire(std::vector<TEnregLu>& Enregs) {
    std::ifstream entree(FNomFic, std::ios::binary);
    if (!entree) throw EGestion(Format("Fichier \"%s\" introuvable !", FNomFic));
    std::string octets = OctetsCFONB(std::string((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>()));
    std::replace(octets.begin(), octets.end(), '\x1a', ' ');
    // The run works on a copy in the user's own temporary folder, gone again whatever the way out.
    const std::string copie = KELChemin::GetCheminTempUtilisateur() + "/" + std::filesystem::path(FNomFic).filename().string();
    struct TSuppression {
      std::string Chemin;
      ~TSuppression() {
        std::error_code e;
        std::filesystem::remove(Chemin, e);
      }
    } suppression{copie};
    {
      std::ofstream sortie(copie, std::ios::binary | std::ios::trunc);
      sortie << octets;
      if (!sortie) throw EGestion(Format("Impossible d'écrire le fichier \"%s\" !", copie));
    }
    std::ifstream relue(copie, std::ios::binary);
    std::string contenu((std::istreambuf_iterator<char>(relue)), std::istreambuf_iterator<char>());

    // Lines end at CR LF, LF or CR alone (the old Macintosh exports).
    const TStringList lignes = KELFichier::DecouperLignes(contenu);
    const std::string premiere = lignes.empty() ? std::string() : Trim(lignes[0]);
    // Only a file of one line (blank lines aside: an end-of-file mark after the last line break is one) is a
    // stream of records written without breaks: in a file of several lines, a first line too long is one
    // record too long, refused by its line, and the lines after it are read as they are (cut as a stream,
    // every later record would start in the wrong place).
    const bool uneLigne =
        std::count_if(lignes.begin(), lignes.end(), [](const std::string& l) { return !Trim(l).empty(); }) <= 1;
    if (!uneLigne || premiere.size() <= 120 || CommencePar(premiere, PrefixeNomFic)) {
      // Lines are numbered in the file they come from: a "NOM_FIC_ORIGINE=" line starts the count again. A
      // line of records written without breaks holds several, each under that line's number; any other line
      // longer than a record is one record too long, refused whole.
      int32_t numero = 0, nbRecords = 0;
      bool operation = false;
      auto ajouter = [&](std::string Record) {
        if (!Trim(Record).empty()) ++nbRecords;
        operation = operation || CommencePar(Trim(Record), "04");
        Enregs.push_back({std::move(Record), numero});
      };
      for (const std::string& ligne : lignes) {
        ++numero;
        if (CommencePar(ligne, PrefixeNomFic)) {
          Enregs.push_back({ligne, numero});
          numero = 0;
        } else if (EnregistrementsCFONBJoints(ligne)) {
          for (size_t i = 0; i < ligne.size(); i += 120) ajouter(ligne.substr(i, 120));
        } else {
          ajouter(ligne);
        }
      }
      // Fewer than three records are no statement, unless they hold an operation, which is then reported.
      return nbRecords >= 3 || operation;
    }
    std::string flux;
    flux.reserve(contenu.size());
    for (char c : contenu)
      if (c != '\r' && c != '\n') flux += c;
    int32_t numero = 0;
    for (size_t i = 0; i < flux.size(); i += 120) Enregs.push_back({flux.substr(i, 120), ++numero});
    return true;
  }

  void ChargerBanques() {
    auto q = KELBdd::CreerRequete("DB_C_COMMUN",
                                  "SELECT BANQUE.BQE_CODE, BANQUE.BQE_ETAB, BANQUE.BQE_GUICHET, BANQUE.BQE_CPT, "
                                  "BANQUE.CAB_CODE, BANQUE.DOS_CODE, BANQUE.JNL_CODE, DOSSIER.DOS_APPLI FROM BANQUE "
                                  "INNER JOIN DOSSIER ON BANQUE.DOS_CODE = DOSSIER.DOS_CODE ORDER BY BANQUE.BQE_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      if (q->FieldByName("DOS_APPLI").AsString().find('C') == std::string::npos) continue;
      const std::string cle = q->FieldByName("BQE_ETAB").AsString() + "|" + q->FieldByName("BQE_GUICHET").AsString() + "|" +
                              q->FieldByName("BQE_CPT").AsString();
      FBanques.emplace(cle, TBanque{q->FieldByName("CAB_CODE").AsString(), q->FieldByName("DOS_CODE").AsString(),
                                    q->FieldByName("JNL_CODE").AsString()});
    }
  }

  // ---- Pass 0: the statements whose operations run over several months ------------------------------------
  void Passe0(const std::vector<TEnregLu>& Enregs) {
    std::string dernier01;
    int32_t dernierMois = 0;
    for (const TEnregLu& e : Enregs) {
      const std::string r = Trim(e.Texte);
      if (r.size() < 2) continue;
      if (CommencePar(r, "01")) {
        dernier01 = r;
        dernierMois = 0;
      } else if (CommencePar(r, "04")) {
        const std::string mm = Zone(r, 37, 38);
        int32_t mois = 0;
        if (!TryStrToInt(mm, mois)) continue;
        if (dernierMois != 0 && dernierMois != mois && !dernier01.empty()) FAScinder.insert(dernier01);
        dernierMois = mois;
      }
    }
  }

  // ---- Pass 1: sorting -----------------------------------------------------------------------------------
  struct TEtatTri {
    std::set<std::string> Vus;
    std::string NomFic;
    bool EnAttente = false;
    TEnregEtebac Attente;
    int32_t Compteur = 0, CompteurScinder = 0, IndiceScinder = 0, AA = 0, MM = 0, Ligne01 = 0;
    std::map<TCleGroupe, size_t> Soldes01, Soldes07;
  } T;

  TCleGroupe Groupe(const std::string& Bq) const {
    return FScinder ? TCleGroupe{Bq, T.IndiceScinder, T.AA, T.MM} : TCleGroupe{Bq, 0, 0, 0};
  }

  size_t Stocker(TEnregEtebac E) {
    E.Code = ++T.Compteur;
    E.NomFic = T.NomFic;
    FTable.push_back(std::move(E));
    return FTable.size() - 1;
  }

  static std::string CompteCle(const std::string& R) { return Zone(R, 3, 7) + Zone(R, 12, 16) + Zone(R, 22, 32); }

  // The statement being read: its records wait until its new balance, under the key of its old balance.
  struct TReleveLu {
    int32_t Ligne = 0;  // of its "01"
    std::string Ancien, Cle, Compte;
    std::vector<std::pair<std::string, std::string>> Enregs;  // record, source name
    bool DernierRejete = true;  // no operation yet, or the last one refused: the complements that follow go with it
  };

  // A statement with no new balance files nothing; said once, naming its old balance's line.
  void ReleveSansNouveauSolde(const TReleveLu& R) {
    Erreur(Format("(REJ) Ligne %d - Le relevé %s %s %s du %s n'a pas de nouveau solde (enregistrement 07) : relevé non importé !",
                  R.Ligne, Texte(Zone(R.Ancien, 3, 7)), Texte(Zone(R.Ancien, 12, 16)), Texte(Zone(R.Ancien, 22, 32)),
                  JourMoisAnnee(Date(R.Ancien, true))));
  }

  void Passe1(const std::vector<TEnregLu>& Enregs) {
    // A statement runs from its "01" to the "07" of the same account number, and every "04" in between is one
    // of its operations whatever bank or branch code it carries. A record that does not convert costs itself
    // only; a statement whose old or new balance cannot be read, or that has none, is refused as a whole.
    std::unique_ptr<TReleveLu> ouvert;
    bool ignorer = false;  // the records of a statement refused at its "01", up to its "07"
    auto fermer = [&]() {
      if (ouvert) ReleveSansNouveauSolde(*ouvert);
      ouvert.reset();
    };
    auto rejeter = [&](const TEnregLu& E, const std::string& Message) {
      KELLog::Ecrire("TDataModuleKELBank.AjoutReleve", Format("Ligne %d - %s", E.Ligne, Message));
      Erreur(Format("(REJ) Ligne %d - %s", E.Ligne, Message));
    };
    for (const TEnregLu& e : Enregs) {
      if (CommencePar(e.Texte, PrefixeNomFic)) {
        // The next file begins: a statement still open was cut short.
        fermer();
        ignorer = false;
        T.NomFic = e.Texte.substr(std::string(PrefixeNomFic).size());
        continue;
      }
      const std::string r = Trim(e.Texte);
      if (r.empty()) continue;
      const std::string code = r.substr(0, std::min<size_t>(2, r.size()));
      if (code != "01" && code != "04" && code != "05" && code != "07") {
        // No record of the file is passed over without a word.
        rejeter(e, (r.size() > 120 ? TropLong(e.Texte) : Format("Enregistrement de type \"%s\" inconnu", Texte(code))) +
                       " : non importé");
        continue;
      }
      if (code == "01") {
        fermer();
        ignorer = true;
        try {
          VerifierEnregistrement(r, e.Texte);
        } catch (const EConvertError& x) {
          rejeter(e, std::string(x.what()) + " : relevé non importé");
          continue;
        }
        // A repeated old balance: its statement is skipped up to its new balance.
        if (T.Vus.count(r) != 0) {
          Erreur(Format("(REJ) Ligne %d - Le relevé %s %s %s du %s est présent plusieurs fois dans les fichiers !", e.Ligne,
                        Texte(Zone(r, 3, 7)), Texte(Zone(r, 12, 16)), Texte(Zone(r, 22, 32)), JourMoisAnnee(Date(r, true))));
          continue;
        }
        ignorer = false;
        ouvert = std::make_unique<TReleveLu>(TReleveLu{e.Ligne, r, CompteCle(r), Zone(r, 22, 32), {{r, T.NomFic}}, true});
        continue;
      }
      if (ignorer) {
        if (code == "07") ignorer = false;
        continue;
      }
      if (code == "05") {
        if (r.size() > 120)
          rejeter(e, TropLong(e.Texte) + " : complément non importé");
        else if (ouvert && !ouvert->DernierRejete)
          ouvert->Enregs.emplace_back(r, T.NomFic);
        continue;
      }
      if (!ouvert) {
        if (code == "04")
          rejeter(e, Format("Opération du compte %s hors de tout relevé (sans ancien solde) : non importée",
                            Texte(Trim(Zone(r, 22, 32)))));
        continue;
      }
      if (Zone(r, 22, 32) != ouvert->Compte) {
        if (code == "04") {
          rejeter(e, Format("Opération du compte %s dans le relevé du compte %s : non importée", Texte(Trim(Zone(r, 22, 32))),
                            Texte(Trim(ouvert->Compte))));
          ouvert->DernierRejete = true;
        } else {
          // The new balance of another account: the open statement has none.
          fermer();
        }
        continue;
      }
      try {
        VerifierEnregistrement(r, e.Texte);
      } catch (const EConvertError& x) {
        if (code == "04") {
          rejeter(e, std::string(x.what()) + " : opération non importée");
          ouvert->DernierRejete = true;
        } else {
          rejeter(e, std::string(x.what()) + " : nouveau solde illisible");
          fermer();
        }
        continue;
      }
      ouvert->Enregs.emplace_back(r, T.NomFic);
      ouvert->DernierRejete = code != "04";
      if (code == "07") {
        // Only a whole statement makes a later copy a double: a statement cut short and sent again whole is
        // taken the second time.
        T.Vus.insert(ouvert->Ancien);
        T.Ligne01 = ouvert->Ligne;
        for (auto& [enreg, nom] : ouvert->Enregs) {
          T.NomFic = nom;
          Classer(enreg, ouvert->Cle);
        }
        ouvert.reset();
      }
    }
    fermer();
  }

  static TDateTime Date(const std::string& R, bool Siecle19) {
    TDateTime d = 0;
    LireDateJJMMAA(Zone(R, 35, 40), Siecle19, d);
    return d;
  }

  // A record R of type Typ dated D under Cle, in the year, month and split of the statement in course.
  TEnregEtebac EnregReleve(const std::string& Cle, const char* Typ, const std::string& R, TDateTime D) const {
    TEnregEtebac e;
    e.Bq = Cle;
    e.Typ = Typ;
    e.Info = R;
    e.Dat = D;
    e.AA = T.AA;
    e.MM = T.MM;
    e.IndiceScinder = T.IndiceScinder;
    return e;
  }

  // Files one record of a statement under Cle, the key of its old balance.
  void Classer(const std::string& R, const std::string& Cle) {
    const std::string code = R.substr(0, 2);
    if (code == "01") {
      T.EnAttente = true;
      T.Attente = TEnregEtebac{};
      T.Attente.Bq = Cle;
      T.Attente.Typ = "01";
      T.Attente.Info = R;
      T.Attente.Dat = Date(R, true);
      T.Attente.Ligne = T.Ligne01;
      T.IndiceScinder = 0;
      if (FScinder && FAScinder.count(R) != 0) T.IndiceScinder = ++T.CompteurScinder;
    } else if (code == "04") {
      const TDateTime d = Date(R, true);
      if (T.EnAttente) {
        int a = 0, m = 0, j = 0;
        DecodeDate(d, a, m, j);
        T.AA = a;
        T.MM = m;
        const TCleGroupe g = Groupe(T.Attente.Bq);
        auto it = T.Soldes01.find(g);
        bool garder = true;
        if (it != T.Soldes01.end()) {
          if (FTable[it->second].Dat > T.Attente.Dat) {
            FTable[it->second].Supprime = true;
            T.Soldes01.erase(it);
          } else {
            garder = false;
          }
        }
        if (garder) {
          TEnregEtebac e = T.Attente;
          e.AA = T.AA;
          e.MM = T.MM;
          e.IndiceScinder = T.IndiceScinder;
          T.Soldes01[g] = Stocker(std::move(e));
        }
        T.EnAttente = false;
      }
      Stocker(EnregReleve(Cle, "04", R, d));
    } else if (code == "05") {
      static const std::set<std::string> qualifiants{"LIB", "LCC", "LC2", "RCN", "NBE", "REF", "NPY"};
      const std::string qualifiant = Zone(R, 46, 48);
      if (qualifiants.count(qualifiant) == 0 || FTable.empty()) return;
      const std::string texte = Trim(Zone(R, 49, 118));
      FTable.back().Libc += (qualifiant == "LC2" ? "" : " ") + texte;
    } else if (code == "07") {
      if (T.EnAttente && FTypeRecup == trDossierEnCours) {
        int a = 0, m = 0, j = 0;
        DecodeDate(Date(R, true), a, m, j);
        Erreur(Format("(REJ) Le relevé %s au %s/%s/%d ne comporte pas de lignes de détail !",
                      Texte(Zone(R, 3, 7) + Zone(R, 12, 16) + Zone(R, 22, 32)), Zone(R, 35, 36), Zone(R, 37, 38), a));
        T.EnAttente = false;
        return;
      }
      T.EnAttente = false;
      const TDateTime d = Date(R, true);
      const TCleGroupe g = Groupe(Cle);
      auto it = T.Soldes07.find(g);
      if (it != T.Soldes07.end()) {
        if (FTable[it->second].Dat < d) {
          FTable[it->second].Supprime = true;
          T.Soldes07.erase(it);
        } else {
          return;
        }
      }
      T.Soldes07[g] = Stocker(EnregReleve(Cle, "07", R, d));
    }
  }

  // ---- Pass 2: filing ------------------------------------------------------------------------------------
  struct TEtatDepot {
    bool Accepte = false;
    std::string Ban, Gui, Cpt;
    TDateTime DateSolde = 0, DateNouveau = 0;
    Currency Solde, Total, NouveauSolde;
    int32_t Ligne = 0;
    TStringList Memo;
  } D;

  void Passe2() {
    std::vector<const TEnregEtebac*> lignes;
    for (const TEnregEtebac& e : FTable)
      if (!e.Supprime) lignes.push_back(&e);
    auto ordre = [this](const TEnregEtebac* a, const TEnregEtebac* b) {
      if (FScinder)
        return std::tie(a->Bq, a->IndiceScinder, a->AA, a->MM, a->Typ, a->Dat, a->Code) <
               std::tie(b->Bq, b->IndiceScinder, b->AA, b->MM, b->Typ, b->Dat, b->Code);
      return std::tie(a->Bq, a->Typ, a->Dat, a->Code) < std::tie(b->Bq, b->Typ, b->Dat, b->Code);
    };
    std::sort(lignes.begin(), lignes.end(), ordre);
    if (FAttente) FAttente->SetValeurMax(static_cast<int>(lignes.size()));
    bool filtre = FTypeRecup != trFourchetteDate;
    for (size_t i = 0; i < lignes.size(); ++i) {
      const TEnregEtebac& e = *lignes[i];
      if (FTypeRecup == trFourchetteDate && e.Typ == "01") {
        const TDateTime d = Date(e.Info, true);
        filtre = d >= static_cast<int64_t>(M.FFourchetteDateDebut) && d <= static_cast<int64_t>(M.FFourchetteDateFin);
      }
      if (filtre) Traiter(e);
      if (FAttente) FAttente->SetPosition(FAttente->Position() + 1);
    }
  }

  void RechercherDossierCompte(std::string& Cab, std::string& Dos, std::string& Jnl) {
    Cab = "?";
    Dos = "???";
    Jnl.clear();
    auto it = FBanques.find(D.Ban + "|" + D.Gui + "|" + D.Cpt);
    if (it != FBanques.end()) {
      Cab = it->second.Cab;
      Dos = it->second.Dos;
      Jnl = it->second.Jnl;
    } else if (FTypeRecup == trTousReleves) {
      Erreur(Format("(AVE) Le numéro de compte bancaire %s %s %s n'est affecté à aucun dossier !", D.Ban, D.Gui, D.Cpt));
    }
  }

  std::unique_ptr<TKELQuery> RelevesCompte(const std::string& Colonnes) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "SELECT " + Colonnes + " FROM KEL_BANQUE WHERE (KEL_BQBAN = :BAN) AND (KEL_BQGUI = :GUI) "
                                  "AND (KEL_BQCPT = :CPT) ORDER BY KEL_CODE",
                                  false);
    q->ParamByName("BAN").SetAsString(D.Ban);
    q->ParamByName("GUI").SetAsString(D.Gui);
    q->ParamByName("CPT").SetAsString(D.Cpt);
    q->Open();
    return q;
  }

  void Traiter(const TEnregEtebac& E) {
    const std::string& r = E.Info;
    if (E.Typ == "01") {
      D = TEtatDepot{};
      D.Ligne = E.Ligne;
      D.Ban = Texte(Zone(r, 3, 7));
      D.Gui = Texte(Zone(r, 12, 16));
      D.Cpt = Texte(Zone(r, 22, 32));
      D.DateSolde = Date(r, true);
      if (FTypeRecup != trTousReleves) {
        std::string cab, dos, jnl;
        RechercherDossierCompte(cab, dos, jnl);
        D.Accepte = FTypeRecup == trDossierConnu ? dos != "???"
                                                 : cab == CodeCabinetEnCours() && dos == CodeDossierEnCours();
      }
      D.Solde = LireMontantCFONB(Zone(r, 91, 104));
      if (D.Accepte || FTypeRecup == trTousReleves) {
        D.Accepte = true;
        auto q = RelevesCompte("KEL_PERD, KEL_SLDD, CAB_CODE, DOS_CODE");
        for (q->First(); !q->Eof(); q->Next()) {
          if (static_cast<int64_t>(q->FieldByName("KEL_PERD").AsDateTime()) != static_cast<int64_t>(D.DateSolde)) continue;
          if (q->FieldByName("KEL_SLDD").AsCurrency().Arrondir(2) != D.Solde) continue;
          Erreur(Format("(REJ) Le relevé %s %s %s du %s est déjà présent  dans le cabinet %s - dossier : %s !", D.Ban, D.Gui,
                        D.Cpt, JourMoisAnnee(D.DateSolde), q->FieldByName("CAB_CODE").AsString(),
                        q->FieldByName("DOS_CODE").AsString()));
          D.Accepte = false;
          break;
        }
      }
    } else if (E.Typ == "04") {
      if (!D.Accepte) return;
      std::string numero = Trim(Zone(r, 82, 88));
      if (numero == "0000000") numero.clear();
      const Currency montant = LireMontantCFONB(Zone(r, 91, 104));
      int64_t total = 0;
      if (__builtin_add_overflow(D.Total.Brut(), montant.Brut(), &total)) {
        // Only a forged file adds up beyond the currency's range: its statement is refused.
        Erreur(Format("(REJ) Ligne %d - Le relevé %s %s %s du %s : total des opérations hors limites !", D.Ligne, D.Ban,
                      D.Gui, D.Cpt, JourMoisAnnee(D.DateSolde)));
        D.Accepte = false;
        D.Memo.clear();
        return;
      }
      D.Total = Currency::DepuisBrut(total);
      TLigneMemoReleve l;
      l.Ajoutee = FAjoutLigne;
      l.CodeOpe = Texte(Zone(r, 33, 34));
      l.DateOpe = Texte(Zone(r, 35, 40));
      l.DateValeur = Texte(Zone(r, 43, 48));
      l.Libelle = Trim(ChampMemo(Texte(Zone(r, 49, 79))));
      if (l.Libelle.empty()) l.Libelle = ChampMemo(LibelleOperation(l.CodeOpe));
      l.NumEcriture = Texte(numero);
      l.IndiceExoneration = Texte(Zone(r, 89, 89));
      l.IndiceIndisponibilite = Texte(Zone(r, 90, 90));
      l.Debit = MontantMemo(montant < Currency() ? -montant : Currency());
      l.Credit = MontantMemo(montant < Currency() ? Currency() : montant);
      l.Reference = Trim(ChampMemo(Texte(Zone(r, 105, 120))));
      std::string complement = Trim(Texte(E.Libc));
      if (complement.size() > 250) complement = Utf8Tronque(complement, 250);
      l.TexteComplementaire = ChampMemo(complement);
      D.Memo.push_back(l.Ecrire());
    } else if (E.Typ == "07") {
      if (!D.Accepte) return;
      D.DateNouveau = Date(r, true);
      D.NouveauSolde = LireMontantCFONB(Zone(r, 91, 104));
      D.Accepte = false;
      if (D.Memo.empty()) {
        Erreur(Format("(REJ) Le relevé %s %s %s du %s au %s ne comporte pas de lignes de détail !", D.Ban, D.Gui, D.Cpt,
                      JourMoisAnnee(D.DateSolde), JourMoisAnnee(D.DateNouveau)));
        return;
      }
      Deposer(E);
    }
  }

  static std::string Utf8Tronque(const std::string& Texte, size_t NbCar) {
    size_t n = 0, i = 0;
    for (; i < Texte.size(); ++i) {
      if ((static_cast<unsigned char>(Texte[i]) & 0xC0) != 0x80) {
        if (n == NbCar) break;
        ++n;
      }
    }
    return Texte.substr(0, i);
  }

  std::string LibelleOperation(const std::string& CodeOpe) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT KEL_BQ_LIB FROM KEL_BANQUE_LIB WHERE KEL_BQ_CODE = :CODE", false);
    q->ParamByName("CODE").SetAsString(CodeOpe);
    q->Open();
    q->First();
    return q->Eof() ? std::string() : Trim(q->FieldByName("KEL_BQ_LIB").AsString());
  }

  void Deposer(const TEnregEtebac& E) {
    std::string cab, dos, jnl;
    RechercherDossierCompte(cab, dos, jnl);
    int32_t code = 0;
    std::string memo;
    TDateTime perd = D.DateSolde, perf = D.DateNouveau;
    Currency sldd = D.Solde, sldf = D.NouveauSolde;
    if (FAjoutLigne) {
      std::vector<std::tuple<int32_t, std::string, std::string>> ouverts;
      std::vector<std::tuple<TDateTime, Currency, TDateTime, Currency, std::string>> valeurs;
      auto q = RelevesCompte("KEL_CODE, CAB_CODE, DOS_CODE, KEL_TRANSFERT, KEL_PERD, KEL_SLDD, KEL_PERF, KEL_SLDF, KEL_CONTENU");
      for (q->First(); !q->Eof(); q->Next()) {
        const TField& t = q->FieldByName("KEL_TRANSFERT");
        if (!t.IsNull() && static_cast<int64_t>(t.AsDateTime()) != 0) continue;
        ouverts.emplace_back(q->FieldByName("KEL_CODE").AsInteger(), q->FieldByName("CAB_CODE").AsString(),
                             q->FieldByName("DOS_CODE").AsString());
        valeurs.emplace_back(q->FieldByName("KEL_PERD").AsDateTime(), q->FieldByName("KEL_SLDD").AsCurrency(),
                             q->FieldByName("KEL_PERF").AsDateTime(), q->FieldByName("KEL_SLDF").AsCurrency(),
                             q->FieldByName("KEL_CONTENU").AsString());
      }
      if (ouverts.size() > 1) {
        // Its operations are not filed: the message names the line of its old balance.
        std::string texte = Format("(REJ) Ligne %d - Le relevé %s %s %s déjà présent sur le(s) dossier(s) suivant : \r\n",
                                   D.Ligne, D.Ban, D.Gui, D.Cpt);
        for (const auto& [c, ca, d] : ouverts) texte += "      Cabinet : " + ca + " - Dossier : " + d + "\r\n";
        Erreur(texte);
        return;
      }
      if (ouverts.size() == 1) {
        code = std::get<0>(ouverts[0]);
        const auto& [p, sd, f, sf, contenu] = valeurs[0];
        // The operations the open statement already holds are not added again: a second import of the same
        // file would otherwise append them once more, its old balance being later than the statement's.
        const TStringList anciennes = LignesMemo(contenu);
        std::multiset<std::string> sansDollar;
        for (const std::string& l : anciennes) sansDollar.insert(l[0] == '$' ? l.substr(1) : l);
        TStringList nouvelles;
        for (const std::string& l : D.Memo) {
          auto it = sansDollar.find(l[0] == '$' ? l.substr(1) : l);
          if (it != sansDollar.end()) {
            sansDollar.erase(it);
            continue;
          }
          nouvelles.push_back(l);
        }
        if (nouvelles.empty()) {
          Erreur(Format("(REJ) Le relevé %s %s %s du %s est déjà présent  dans le cabinet %s - dossier : %s !", D.Ban, D.Gui,
                        D.Cpt, JourMoisAnnee(D.DateSolde), std::get<1>(ouverts[0]), std::get<2>(ouverts[0])));
          return;
        }
        D.Memo = nouvelles;
        std::string ancien = contenu;
        while (!ancien.empty() && (ancien.back() == '\0' || ancien.back() == '\r' || ancien.back() == '\n')) ancien.pop_back();
        memo = ancien;
        if (p <= perd) {
          perd = p;
          sldd = sd;
        }
        if (f >= perf) {
          perf = f;
          sldf = sf;
        }
      }
    }
    for (const std::string& l : D.Memo) memo += (memo.empty() ? "" : "\r\n") + l;
    if (D.NouveauSolde != D.Solde + D.Total)
      Erreur(Format("(ANO) Le détail du relevé %s %s %s du %s au %s ne correspond pas aux soldes !", D.Ban, D.Gui, D.Cpt,
                    JourMoisAnnee(D.DateSolde), JourMoisAnnee(D.DateNouveau)));
    if (code == 0) {
      code = ProchainCode("DB_C_COMPTA", "KEL_BANQUE", "KEL_CODE");
      auto q = KELBdd::CreerRequete(
          "DB_C_COMPTA",
          "INSERT INTO KEL_BANQUE (KEL_CODE, KEL_BQCPT, KEL_BQBAN, KEL_BQGUI, CAB_CODE, DOS_CODE, KEL_JNL, KEL_PERD, "
          "KEL_SLDD, KEL_PERF, KEL_SLDF, KEL_NOMFIC, KEL_CONTENU, KEL_AVANC, KEL_TRANSFERT, KEL_CODE_REPLICA) VALUES "
          "(:CODE, :CPT, :BAN, :GUI, :CAB, :DOS, :JNL, :PERD, :SLDD, :PERF, :SLDF, :NOMFIC, :CONTENU, -1, 0, 0)",
          false);
      q->ParamByName("CODE").SetAsInteger(code);
      q->ParamByName("CPT").SetAsString(D.Cpt);
      q->ParamByName("BAN").SetAsString(D.Ban);
      q->ParamByName("GUI").SetAsString(D.Gui);
      q->ParamByName("CAB").SetAsString(cab);
      q->ParamByName("DOS").SetAsString(dos);
      q->ParamByName("JNL").SetAsString(jnl);
      q->ParamByName("PERD").SetAsDateTime(perd);
      q->ParamByName("SLDD").SetAsCurrency(sldd);
      q->ParamByName("PERF").SetAsDateTime(perf);
      q->ParamByName("SLDF").SetAsCurrency(sldf);
      q->ParamByName("NOMFIC").SetAsString(E.NomFic.empty() ? Utf8Tronque(FNomFic, 255) : Utf8Tronque(E.NomFic, 255));
      q->ParamByName("CONTENU").SetAsString(memo);
      q->ExecSQL();
    } else {
      auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                    "UPDATE KEL_BANQUE SET KEL_PERD = :PERD, KEL_SLDD = :SLDD, KEL_PERF = :PERF, "
                                    "KEL_SLDF = :SLDF, KEL_CONTENU = :CONTENU, KEL_AVANC = -1 WHERE KEL_CODE = :CODE",
                                    false);
      q->ParamByName("PERD").SetAsDateTime(perd);
      q->ParamByName("SLDD").SetAsCurrency(sldd);
      q->ParamByName("PERF").SetAsDateTime(perf);
      q->ParamByName("SLDF").SetAsCurrency(sldf);
      q->ParamByName("CONTENU").SetAsString(memo);
      q->ParamByName("CODE").SetAsInteger(code);
      q->ExecSQL();
    }
    if (CommunsRepliques()) FRepliques.push_back(code);
  }

  // Each statement filed is written to the commons of origin: a new row there, whose code the local row keeps in
  // KEL_CODE_REPLICA, or, for a statement copied before and completed now, its copy brought up to date (a second
  // row there would hold the statement twice).
  void RepliquerReleves() {
    TKELDataBase origine;
    struct TFermeture {
      TKELDataBase& Base;
      ~TFermeture() { Base.Close(); }
    } fermeture{origine};
    OuvrirBaseCommunsOrigine(origine, "C_COMPTA.MDB");
    std::set<std::string> colonnesOrigine;
    {
      auto vide = KELBdd::CreerRequete(origine, "SELECT * FROM KEL_BANQUE WHERE KEL_CODE = -1");
      for (int i = 0; i < vide->FieldCount(); ++i) colonnesOrigine.insert(UpperCase(vide->Fields()[i]->FieldName()));
    }
    for (int32_t code : FRepliques) {
      auto local = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
      local->ParamByName("CODE").SetAsInteger(code);
      local->Open();
      local->First();
      if (local->Eof()) continue;
      std::vector<TField*> colonnes;
      for (int i = 0; i < local->FieldCount(); ++i) {
        TField* f = local->Fields()[i];
        const std::string nom = UpperCase(f->FieldName());
        if (nom != "KEL_CODE" && nom != "KEL_CODE_REPLICA" && colonnesOrigine.count(nom)) colonnes.push_back(f);
      }
      int32_t copie = local->FieldByName("KEL_CODE_REPLICA").AsInteger();
      bool existe = false;
      if (copie >= 1) {
        auto q = KELBdd::CreerRequete(origine, "SELECT KEL_CODE FROM KEL_BANQUE WHERE KEL_CODE = :CODE", false);
        q->ParamByName("CODE").SetAsInteger(copie);
        q->Open();
        q->First();
        existe = !q->Eof();
      }
      std::string sql;
      if (existe) {
        sql = "UPDATE KEL_BANQUE SET ";
        for (size_t k = 0; k < colonnes.size(); ++k) sql += (k ? ", " : "") + colonnes[k]->FieldName() + Format(" = :P%d", int(k));
        sql += " WHERE KEL_CODE = :CODE";
      } else {
        copie = ProchainCode(origine.DatabaseName(), "KEL_BANQUE", "KEL_CODE");
        std::string noms = "KEL_CODE", valeurs = ":CODE";
        for (size_t k = 0; k < colonnes.size(); ++k) {
          noms += ", " + colonnes[k]->FieldName();
          valeurs += Format(", :P%d", int(k));
        }
        sql = "INSERT INTO KEL_BANQUE (" + noms + ") VALUES (" + valeurs + ")";
      }
      auto ecriture = KELBdd::CreerRequete(origine, sql, false);
      ecriture->ParamByName("CODE").SetAsInteger(copie);
      for (size_t k = 0; k < colonnes.size(); ++k) {
        TParam& p = ecriture->ParamByName(Format("P%d", int(k)));
        p.SetDataType(colonnes[k]->DataType());
        p.SetValue(colonnes[k]->Value());
      }
      ecriture->ExecSQL();
      auto renvoi = KELBdd::CreerRequete("DB_C_COMPTA", "UPDATE KEL_BANQUE SET KEL_CODE_REPLICA = :COPIE WHERE KEL_CODE = :CODE", false);
      renvoi->ParamByName("COPIE").SetAsInteger(copie);
      renvoi->ParamByName("CODE").SetAsInteger(code);
      renvoi->ExecSQL();
    }
  }
};

void TDataModuleKELBank::AjoutReleve(const std::string& NomFic, bool AjoutLigne, TTypeRecup TypeRecup, bool ScinderRel,
                                     TAttente* AttenteTraitement) {
  TImportCFONB(*this, NomFic, AjoutLigne, TypeRecup, ScinderRel, AttenteTraitement).Executer();
}

}  // namespace kel
