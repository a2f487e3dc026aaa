// The free-text annexes: a rich-text file's lines as FTX zones to the byte, their references computed once and
// replaced, blank lines left out, an empty annex giving its index back, the file names, and references that stay
// as written (unknown, left open, a column that is no value column).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/tests/GenerationTDFCTest.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"

namespace kel {
namespace {

class AnnexesTDFC : public TRunTDFCTest {
protected:
  AnnexesTDFC() {
    Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_LIB) VALUES ('CA', '1500', 'Chiffre')", "DB_C_PLAQVR");
  }
  static void Annexe(const std::string& Nom, const std::string& Rtf) {
    std::filesystem::create_directories(RepDossierCompta());
    std::ofstream(RepDossierCompta() + "/" + Nom, std::ios::binary) << Rtf;
  }
  std::string Generer(const std::string& Code, int32_t& Indice) {
    std::string s = "reste";
    G.GenererAnnexeLibre(NbZones, NbSegments, s, Code, Indice);
    return s;
  }
  int32_t NbZones = 0;
  int32_t NbSegments = 0;
};

TEST_F(AnnexesTDFC, LignesEtReferences) {
  Annexe("CAZZ-1.Cmt",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Chiffre [N;CA#R] soit [N;CA#R] (avant [N-1;CA#R])\\par\n"
         " \\tab\\u160?\\par\n"
         "Ligne\\tab deux\\u160?fin\\par\n"
         "[INCONNU#R] puis [DROP;CA#R] et [CA#R] puis [ouvert\\par}");
  int32_t indice = 3;
  const std::string sortie = Generer("CAZZ", indice);
  EXPECT_EQ(sortie,
            "SEQ++1'IND++ANNEXLIB012500030001ADFTX'FTX+ZZZ+++Chiffre 1500 soit 1500 (avant 0)'"
            "SEQ++2'IND++ANNEXLIB012500030002ADFTX'FTX+ZZZ+++Ligne deux fin'"
            "SEQ++3'IND++ANNEXLIB012500030003ADFTX'FTX+ZZZ+++[INCONNU#R] puis [DROP;CA#R] et 1500 puis [ouvert'");
  EXPECT_EQ(indice, 3);
  EXPECT_EQ(NbZones, 3);
  EXPECT_EQ(NbSegments, 9);
  ASSERT_EQ(G.ListeEtatTransmis.size(), 1u);
  EXPECT_EQ(G.ListeEtatTransmis[0].second.TDFC + "|" + G.ListeEtatTransmis[0].second.Vre, "ANNEXLIB01|CAZZ-1.VRE");

  // The groupings the references name, each once.
  G.CalculerRegroupementsTexte({"[N;CA#R] et [N-1;CA#R] [DATE#XC]", "[B#R] [ouvert", "[N;B#R]"});
  EXPECT_EQ(G.GenerationES->FListeRegroup, (TStringList{"B", "CA"}));

  // The management centre's annex: form and zone OG04/AA; a dossier item by name, a name the dossier does not
  // know left as written.
  Annexe("OG04-1.Cmt", "{\\rtf1\\ansi Dossier [NOM_DOSSIER] [PAS_UN_CHAMP]\\par}");
  NbZones = NbSegments = 0;
  EXPECT_EQ(Generer("OG04", indice),
            "SEQ++1'IND++OG04      2500030001AAFTX'FTX+ZZZ+++Dossier Dossier Un  [PAS_UN_CHAMP]'");
}

TEST_F(AnnexesTDFC, NomsAnnexeVideEtAbsente) {
  // "BIC_RMC_1" has no suffix; "CAZZ" has "-1".
  Annexe("BIC_RMC_1.Cmt", "{\\rtf1\\ansi Texte\\par}");
  Annexe("CAZZ.Cmt", "{\\rtf1\\ansi Texte\\par}");
  EXPECT_NE(G.FichierAnnexeLibre("BIC_RMC_1"), "");
  EXPECT_EQ(G.FichierAnnexeLibre("CAZZ"), "");
  int32_t indice = 2;
  EXPECT_EQ(Generer("CAZZ", indice), "");
  EXPECT_EQ(indice, 2) << "a missing annex keeps its index";

  // Blank lines only and no value of the annex state: nothing, and the index given back.
  Annexe("ANNEXLIB00-1.Cmt", "{\\rtf1\\ansi \\par\\tab\\par\\u160?\\par}");
  EXPECT_EQ(Generer("ANNEXLIB00", indice), "");
  EXPECT_EQ(indice, 1);
  EXPECT_EQ(NbZones, 0);
}

// A grouping the text names that cannot be computed: its error shown in the error list window, the annex still
// written with the values computed and the failed reference left as written.
TEST_F(AnnexesTDFC, ErreursDesRegroupementsMontrees) {
  struct TExecuteurErreurs : IExecuteurModal {
    int Executer(IFormeModale& Forme) override {
      if (auto* f = dynamic_cast<TFormIntErreurs*>(&Forme)) Listes.push_back(f->Liste().Lignes());
      return mrOk;
    }
    std::vector<TStringList> Listes;
  };
  auto executeur = std::make_shared<TExecuteurErreurs>();
  KELModal::DefinirExecuteur(executeur);
  struct TOublier {
    ~TOublier() { KELModal::DefinirExecuteur(nullptr); }
  } oublier;
  Annexe("CAZZ-1.Cmt", "{\\rtf1\\ansi Chiffre [N;CA#R] et [N;INCONNU#R]\\par}");
  int32_t indice = 1;
  EXPECT_EQ(Generer("CAZZ", indice), "SEQ++1'IND++ANNEXLIB012500010001ADFTX'FTX+ZZZ+++Chiffre 1500 et [N;INCONNU#R]'");
  ASSERT_EQ(executeur->Listes.size(), 1u);
  EXPECT_EQ(executeur->Listes[0], (TStringList{"Regroupement \"INCONNU\" non trouvé ! [inconnu]"}));

  // Every grouping computed: no window.
  Annexe("CAZZ-1.Cmt", "{\\rtf1\\ansi Chiffre [N;CA#R]\\par}");
  NbZones = NbSegments = 0;
  Generer("CAZZ", indice);
  EXPECT_EQ(executeur->Listes.size(), 1u);
}

}  // namespace
}  // namespace kel
