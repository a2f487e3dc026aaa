// Speed of the grid entry's logic on a purchase journal month of 100,000 lines in a dossier on the SQLite engine:
// the month read into the sheet (and the memory peak it leaves), each sort order, Down across entries (each entry
// reached loaded into the generator), and a balancing line accepted (the entry stored). The sheet's figures are set
// beside raw libsqlite3 reads of the same rows in the same run (the loading's joins and due-date sub-query, every
// column of every row read; for Down, the lines of the entry reached), the balancing line beside the direct
// generator posting the same three-line entry (GenerateurBench.h). The dossier's settings and rights are read once
// for all the loads. The aim: each within 3 times its baseline. Prints seconds and ratios.
// Usage: saisie_grille_bench [lines] [moves] (defaults 100000 and 1000); the workspace goes to $TMPDIR (default
// /tmp) and is removed at the end.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DossierBench.h"
#include "bench/GenerateurBench.h"
#include "bench/MesuresBench.h"
#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Format.h"

namespace {

using namespace kel;
using namespace kel::bench;

class TVueMuette : public IVueSaisieEcrGrille {
public:
  void AfficherMontant(TZoneGrille, Currency) override {}
  void AfficherCaisseCreditrice(bool) override {}
  void AfficherLegende(const std::string&) override {}
  void AfficherLibelleJournal(const std::string&, bool) override {}
  void AfficherIndicateurNP1(bool) override {}
  void AfficherCompte(const std::string&, bool) override {}
};

// The loading's rows, as SQLite reads them, in an order.
std::string RequeteBrute(const char* Ordre) {
  return std::string(
             "SELECT E.ECR_ANNEE, E.ECR_MOIS, E.ECR_MON, E.ECR_EXT, E.ECR_CODE, E.ECR_REF, J.JNL_CODE, E.ECR_GED, "
             "E.ECR_EIC, E.ECR_COL_BLOQUE, E.ECR_DATE_VAL, E.ECR_COL_VAL, E.ECR_IVOLTA, E.ECR_NOTE, E.ECR_VERIF, "
             "E.ECR_STATUT, L.LE_CODE, L.LE_JOUR, L.LE_PIECE, L.LE_FACTURE, L.LE_LIB, L.LE_LET, L.LE_LETP1, "
             "L.LE_LET_PARTIEL, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_ORDRE, L.LE_QTE, L.UN_CODE, L.CPT_CODE, L.TVA_CODE, "
             "L.LE_GED, L.LE_REGL, L.LE_TAUX, L.LE_CONV, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_NOTE, L.LE_DATE_TVA, "
             "L.LE_ANC, L.LE_RAPP, L.LE_VAL_ECR, L.LE_FOLIO, L.LE_BQE_DOSSIER, L.LE_BQE_TIERS, L.LE_QTE2, L.UN_CODE2, "
             "C.CPT_LIB, J.JNL_DATE_BLOQ, J.JNL_NATURE, (SELECT ECH_DATE FROM ECHEANCE WHERE L.LE_CODE = "
             "ECHEANCE.LE_CODE LIMIT 1) AS ECH_DATE FROM JOURNAL J JOIN ECRITURE E ON J.JNL_CODE = E.JNL_CODE JOIN "
             "LIGNE_ECRITURE L ON E.ECR_CODE = L.ECR_CODE JOIN COMPTE C ON L.CPT_CODE = C.CPT_CODE WHERE J.JNL_CODE = "
             "'HA' AND E.ECR_ANNEE = 2024 AND E.ECR_MOIS = 12 ORDER BY ") +
         Ordre;
}

// Every column of every row of the statement read through libsqlite3; its seconds.
double LectureBrute(const std::string& Fichier, const std::string& Requete, int& NbLignes) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const auto debut = std::chrono::steady_clock::now();
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, Requete.c_str(), -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  NbLignes = LireLignesBrutes(s);
  sqlite3_finalize(s);
  const double duree = Secondes(debut);
  sqlite3_close(db);
  return duree;
}

}  // namespace

int main(int argc, char** argv) {
  int nb = 100000, deplacements = 1000, codeArguments = 0;
  if (!LireNombres(argc, argv, {&nb, &deplacements}, "saisie_grille_bench [lignes] [déplacements] (100000 et 1000 par défaut)",
                   codeArguments))
    return codeArguments;
  const fs::path racine = EspaceBench("saisie_grille_bench");
  const std::string fichier = (racine / "dossiers/1D1/D_COMPTA.MDB").string();
  struct TMesure {
    const char* Nom;
    double Grille = 0, Base = 0;
  };
  std::vector<TMesure> mesures;
  long picKo = 0;
  int lignesFeuille = 0;
  try {
    InstallerDossier(racine);
    FermerDossierEtCommun({aCompta}, false);
    // Three lines an entry, all in December 2024 of journal HA.
    ParSQLite(fichier, (nb + 2) / 3, TValidationBrute::UneTransaction, "F001");
    {
      sqlite3* db = nullptr;
      sqlite3_open(fichier.c_str(), &db);
      sqlite3_exec(db, "UPDATE ECRITURE SET ECR_MOIS = 12", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    OuvrirCommun("1", "", {aCompta});
    OuvrirDossierGeneral("D1", {aCompta}, false, false, true, true, true);
    PreparerGenerateur();
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_TYPE = 'P', JNL_GESTION_TVA = 'N', JNL_QTE = 'N', "
                                       "JNL_DUP_INT = 'N', JNL_DER_PIECE = 'F0000001' WHERE JNL_CODE = 'HA'");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});

    TVueMuette vue;
    const TReglagesSaisieGrille reglages = TReglagesSaisieGrille::LireDossier();
    TSaisieEcrGrille g(vue, std::make_unique<TGenererEcriture>(), reglages);
    int lues = 0;

    TMesure m{"mois chargé dans la feuille"};
    RemettreAZeroPic();
    g.SetEnTete("HA", "12", "2024");
    m.Grille = Chrono([&] { g.ChargerFeuille(true, -1, false); });
    picKo = MemoireKo("VmHWM");
    lignesFeuille = g.Feuille().RecordCount();
    m.Base = LectureBrute(fichier, RequeteBrute("E.ECR_CODE, L.LE_ORDRE"), lues);
    mesures.push_back(m);

    const struct {
      const char* Nom;
      TOrdreTriGrille Ordre;
      const char* Brut;
    } tris[] = {{"tri par date", otgDate, "E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR, L.LE_PIECE, E.ECR_CODE, L.LE_ORDRE"},
                {"tri par pièce", otgPiece, "L.LE_PIECE, L.LE_JOUR, E.ECR_CODE, L.LE_ORDRE"},
                {"tri par création", otgCreation, "E.ECR_CODE, L.LE_ORDRE"}};
    for (const auto& t : tris) {
      m = {t.Nom};
      g.OrdreTri = t.Ordre;
      // The new order is built when the sheet is next read.
      m.Grille = Chrono([&] {
        g.AppliquerOrdreTri();
        g.Feuille().First();
      });
      m.Base = LectureBrute(fichier, RequeteBrute(t.Brut), lues);
      mesures.push_back(m);
    }

    // Down across entries: each entry reached is loaded into the generator.
    m = {"Bas d'une écriture à la suivante"};
    TMemTable& f = g.Feuille();
    f.First();
    g.SetDefilementActif(true);
    m.Grille = Chrono([&] {
      for (int i = 0; i < deplacements * 3 && !f.Eof(); ++i) f.Next();
    });
    g.SetDefilementActif(false);
    {
      std::string codes;
      f.First();
      for (int i = 0; i < deplacements && !f.Eof(); ++i) {
        codes += (i ? "," : "") + std::to_string(f.FieldByName("ECR_CODE").AsInteger());
        for (int k = 0; k < 3 && !f.Eof(); ++k) f.Next();
      }
      sqlite3* db = nullptr;
      sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
      m.Base = Chrono([&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM LIGNE_ECRITURE WHERE ECR_CODE = ? ORDER BY LE_ORDRE", -1, &s, nullptr);
        for (const std::string& c : [&] {
               std::vector<std::string> v(1);
               for (char ch : codes)
                 if (ch == ',') v.emplace_back(); else v.back() += ch;
               return v;
             }()) {
          sqlite3_bind_int(s, 1, std::atoi(c.c_str()));
          while (sqlite3_step(s) == SQLITE_ROW)
            for (int k = 0; k < sqlite3_column_count(s); ++k) sqlite3_column_text(s, k);
          sqlite3_reset(s);
        }
        sqlite3_finalize(s);
      });
      sqlite3_close(db);
    }
    mesures.push_back(m);

    // A new entry typed: the charge and VAT lines, then the balancing supplier line stores it.
    m = {"ligne d'équilibre acceptée (écriture stockée)"};
    g.OrdreTri = otgCreation;
    g.AppliquerOrdreTri();
    f.Last();
    g.SetNumEcr(-1);
    auto ligne = [&](const char* Compte, double Debit, double Credit) {
      g.AjouterNouvelleLigne();
      f.FieldByName("LE_JOUR").SetAsInteger(15);
      f.FieldByName("CPT_CODE").SetAsString(Compte);
      f.FieldByName("LE_LIB").SetAsString("Facture");
      f.FieldByName("LE_DEB_ORG").SetAsCurrency(Currency::DepuisDouble(Debit));
      f.FieldByName("LE_CRE_ORG").SetAsCurrency(Currency::DepuisDouble(Credit));
      return g.PosterLigne();
    };
    ligne("607000", 100, 0);
    ligne("445660", 20, 0);
    m.Grille = Chrono([&] {
      if (!ligne("F001", 0, 120)) std::fprintf(stderr, "ligne d'équilibre refusée\n");
    });
    TGenererEcriture direct;
    m.Base = Generer(direct, 1, false);
    mesures.push_back(m);
    FermerDossierEtCommun({aCompta}, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "échec : %s\n", e.what());
    fs::remove_all(racine);
    return 1;
  }
  fs::remove_all(racine);
  std::printf("Saisie au kilomètre, mois de %d lignes sur SQLite (feuille : %d lignes, pic mémoire %ld Mo)\n", nb,
              lignesFeuille, picKo / 1024);
  bool dansLaCible = true;
  for (const TMesure& m : mesures) {
    const double r = m.Base > 0 ? m.Grille / m.Base : 0;
    dansLaCible = dansLaCible && r <= 3;
    std::printf("  %-46s %8.3f s   base %8.3f s   rapport %6.2f%s\n", m.Nom, m.Grille, m.Base, r,
                r <= 3 ? "" : " (au-delà de 3)");
  }
  return dansLaCible ? 0 : 3;
}
