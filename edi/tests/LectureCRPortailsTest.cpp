// The fetch of the portals' reports over doubles of the JeDeclare library and of the ASPOne link: the files saved
// by kind and where, a name leaving its folder, a fetch without processing, a list request refused after files
// were saved, and the ASPOne declarations recorded then their reports applied, a name met twice once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dossier/tests/DossierOuvertTest.h"
#include "edi/JournalEnvoisEDI.h"
#include "edi/LectureCRPortails.h"
#include "edi/WSASPOne.h"
#include "edi/tests/RapportsEDITest.h"
#include "foundation/PagesCode.h"
#include "foundation/log/EGestion.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using namespace test;
namespace KQ = KELQuibClientCOM;

// The portal's library: per kind, the return code and the list; per message, its attachments.
class TPortailJDC : public IBibliothequeWSJDC {
public:
  // The key is the kind asked for, and the pair holds the return code, then the raw list text. A
  // kind with no entry is answered "00" with an empty list, so a test only fills in what it needs.
  std::map<int, std::pair<std::string, std::string>> Listes;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> Messages;
  // Kinds are logged in the order they were requested, which lets a test check the sequence of
  // requests and not just the files saved.
  std::vector<int> Types;
  void WSJDCInitialisation(const TShortString&, const TShortString&, const TShortString&, const TShortString&,
                           const TShortString&) override {}
  bool WSJDCEnvoiFichierEDI(const TShortString&, const TShortString&, uint8_t, TShortString&, const std::string&) override {
    return false;
  }
  void WSJDCTraduireCodeRetour(TShortString& Texte, int32_t Code) override {
    Texte = ChaineCourteWSJDC("Code " + std::to_string(Code));
  }
  // Only the kind selects the answer. The dates and the other filters are ignored, so a test on
  // this double proves nothing about the period sent to the portal.
  void WSJDCRecupListeMessage(TShortString& Code, TDateTime, TDateTime, uint8_t, uint8_t Type, uint8_t,
                              std::string& Liste) override {
    Types.push_back(Type);
    const auto l = Listes.find(Type);
    Code = ChaineCourteWSJDC(l == Listes.end() ? "00" : l->second.first);
    Liste = l == Listes.end() ? "" : l->second.second;
  }
  std::string WSJDCDerniereErreur() override { return ""; }
  // An unknown message id answers false. For a known one at most three attachments are copied, by
  // position, and an empty pair in the list therefore gives a slot with an empty name.
  bool WSJDCLectureMessage(const TShortString& Id, const TShortString&, TMessageWSJDC& M, uint8_t, bool) override {
    const auto m = Messages.find(Id.Texte());
    if (m == Messages.end()) return false;
    for (size_t i = 0; i < m->second.size() && i < 3; ++i) {
      M.Pieces[i].Nom = ChaineCourteWSJDC(m->second[i].first);
      M.Pieces[i].Contenu = m->second[i].second;
    }
    return true;
  }
  void WSJDCLiberationDll() override {}
};

// Prepares what both portals need: reception folders on disk, the firm's row pointing at them, and
// two filings that share the number INFENT0001 but have different recipients.
class LecturePortails : public TDossierOuvertTest {
protected:
  LecturePortails() {
    fs::create_directories(Chemin("recep"));
    fs::create_directories(Chemin("paie"));
    Sql("UPDATE CABINET SET CAB_WS_CPT_UTIL = \"u\", CAB_WS_MDP_UTIL = \"\", CAB_ENVOIMAIL_RECEP = \"" + Chemin("recep") +
            "/\", CAB_ENVOIMAIL_RECEP_PAIE = \"" + Chemin("paie") + "\"",
        "DB_C_COMMUN");
    // The loader copies the two maps at the moment it runs, so a test must fill them before the
    // reader loads the library; later changes to the fixture's maps would not reach the double.
    // The caller owns the returned object and Portail merely observes it.
    DefinirChargeurWSJeDeclare([this](const std::string&) {
      auto b = std::make_unique<TPortailJDC>();
      Portail = b.get();
      b->Listes = Listes;
      b->Messages = MessagesPortail;
      return b;
    });
    Envoi("INFENT0001", "DGI");
    Envoi("INFENT0001", "OGA/12345678200010");
  }
  // The loader's lambda captures this fixture, so it has to be replaced before the fixture is
  // gone; otherwise a later load would run on a destroyed object.
  ~LecturePortails() override {
    DefinirChargeurWSJeDeclare({});
    TWSASPOne::Liberation();
  }
  // The filing date, 5 March 2025, is what the ASPOne tests play against: a period of that single
  // day takes the rows in, and April leaves them out.
  static void Envoi(const std::string& Numero, const std::string& Dest) {
    TLigneJournalEDI l;
    l.CAB_CODE = "1";
    l.DOS_CODE = "D1";
    l.GET_NUM = Numero;
    l.GET_IDENT_DEST = Dest;
    l.GET_TYPE_EDI = "T";
    l.GET_DATE = EncodeDate(2025, 3, 5);
    InsererLigneJournalEDI(l);
  }
  // The text is converted to the single-byte code page, since reports are read from disk as bytes
  // in that encoding and not as UTF-8.
  static std::string Rapport() {
    return pagescode::VersANSI(Enveloppe("98765432100019", "PED-TDT-CR-TV01", "TR01", MessagePartenaire));
  }
  std::map<int, std::pair<std::string, std::string>> Listes;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> MessagesPortail;
  // Not owned: it is valid only while the loaded library is alive, so it is read while the reader
  // still exists.
  TPortailJDC* Portail = nullptr;
};

TEST_F(LecturePortails, JeDeclareFichiersEnregistresSansTraitementPuisRefus) {
  // M3 is listed but has no entry in MessagesPortail, so reading it returns false. The expected
  // result shows that such a message adds no file and does not stop the fetch.
  Listes[tgeEDITVA] = {"00", "M1:01:a;M2:01:b;M3:01:c;"};
  Listes[tgeEDIPAYE] = {"12", ""};
  MessagesPortail["M1"] = {{"cr1.edi", Rapport()}};
  // The first name tries to climb out of the folder, and the empty pair stands between two real
  // attachments to show that an empty slot is skipped without ending the message.
  MessagesPortail["M2"] = {{"../../evade.edi", "x"}, {"", ""}, {"autre.txt", "y"}};
  TWSJDCLectureCR lecture("Editeur", "Logiciel", false, tAWsCompta, false);
  ASSERT_TRUE(lecture.Connecte());
  const std::vector<std::string> avant = LignesRequete("SELECT GET_NIVEAU_ACS FROM GEN_EDI_TDFC", "DB_C_COMPTA");
  // Saved names are the message id, a dash and the last component of the attachment's name:
  // "../../evade.edi" of M2 becomes "M2-evade.edi". The id keeps equal names from different
  // messages apart.
  EXPECT_EQ(lecture.LectureCR(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), tsNonRecuperer, nullptr, false,
                              {tgeEDITVA}, trTous, false, false, true),
            (TStringList{"M1-cr1.edi", "M2-evade.edi", "M2-autre.txt"}));
  EXPECT_TRUE(fs::exists(Chemin("recep/M1-cr1.edi")));
  EXPECT_TRUE(fs::exists(Chemin("recep/M2-evade.edi")));
  EXPECT_FALSE(fs::exists(Chemin("evade.edi")));
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS FROM GEN_EDI_TDFC", "DB_C_COMPTA"), avant);

  // A refused list request after a kind that saved files: the error, the files kept.
  fs::remove(Chemin("recep/M1-cr1.edi"));
  // The payroll kind is written first in the argument, yet the VAT kind is requested first, as the
  // last check on Types shows. That is why a VAT file is already saved when the refusal comes.
  try {
    lecture.LectureCR(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), tsNonRecuperer, nullptr, true,
                      {tgeEDIPAYE, tgeEDITVA}, trTous, false, false, true);
    // Reached only when no exception was thrown, so a silent refusal also fails the test.
    ADD_FAILURE();
  } catch (const EGestion& e) {
    // The message carries the raw code and its translation; "Code 12" is the text built by the
    // double's WSJDCTraduireCodeRetour.
    EXPECT_STREQ(e.what(), "La demande de compte-rendu n'a pas pu aboutir (12 : Code 12) !");
  }
  EXPECT_TRUE(fs::exists(Chemin("recep/M1-cr1.edi")));
  // Processing was requested in this call, but the refusal interrupts it before the saved report
  // is applied, so the filing rows keep their earlier levels.
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS FROM GEN_EDI_TDFC", "DB_C_COMPTA"), avant);
  // The first entry comes from the earlier fetch; the other two come from the refused one.
  EXPECT_EQ(Portail->Types, (std::vector<int>{tgeEDITVA, tgeEDITVA, tgeEDIPAYE}));
}

TEST_F(LecturePortails, JeDeclareAvecTraitement) {
  Listes[tgeEDITVA] = {"00", "M1:01:a;"};
  MessagesPortail["M1"] = {{"cr1.edi", Rapport()}};
  TWSJDCLectureCR lecture("E", "L", false, tAWsCompta, false);
  bool affiche = false;
  // The closing callback both records that it was called and returns true, because the value of
  // the assignment is what the lambda returns.
  lecture.LectureCR(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), tsNonRecuperer, nullptr, true, {tgeEDITVA}, trTous,
                    false, false, true, [&] { return affiche = true; });
  EXPECT_TRUE(affiche);
  // Both rows carry the number INFENT0001 quoted by the report, and its sender is neither of their
  // recipients, so the level "T" reaches both.
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS FROM GEN_EDI_TDFC", "DB_C_COMPTA"), (std::vector<std::string>{"T", "T"}));
  // Once processed, the report no longer stays under its saved name, unlike in the fetch without
  // processing.
  EXPECT_FALSE(fs::exists(Chemin("recep/M1-cr1.edi")));
}

class TASPOneLecture : public KQ::KELWSAspOne {
public:
  explicit TASPOneLecture(std::string Dossier) : FDossier(std::move(Dossier)) {}
  void ParametrerIdentifiants(const std::string&, const std::string&, const std::string&, const std::string&) override {}
  bool ParametrerCheminReception(const std::string&) override { return true; }
  // Only the deposit DEP1 is known, and it holds two declarations; another id gets an empty array,
  // not a null pointer.
  std::shared_ptr<KQ::StringArray> RecupererDeclarationsId(const std::string& Depot, bool) override {
    return std::make_shared<KQ::StringArray>(Depot == "DEP1" ? KQ::StringArray{"DECL1", "DECL2"} : KQ::StringArray{});
  }
  // The answer is a recipient followed by a filing number. Throwing for the declaration named in
  // EnPanne lets a test break a deposit partway through.
  std::shared_ptr<KQ::StringArray> RecupererIdentifiantDestinataire(const std::string& Declaration) override {
    if (Declaration == EnPanne) throw std::runtime_error("portail injoignable");
    return std::make_shared<KQ::StringArray>(Declaration == "DECL1" ? KQ::StringArray{"DGI", "INFENT0001"}
                                                                    : KQ::StringArray{"OGA", "INFENT0001"});
  }
  // Every declaration is given the same path, which is how one report name comes to be met twice.
  std::shared_ptr<KQ::StringArray> RecupererCR(const std::string& Declaration, bool, bool) override {
    Demandes.push_back(Declaration);
    return std::make_shared<KQ::StringArray>(KQ::StringArray{FDossier + "/cr.edi"});
  }
  std::vector<std::string> Demandes;
  std::string EnPanne;

private:
  std::string FDossier;
};

TEST_F(LecturePortails, ASPOneDeclarationsPuisRapportsUneFois) {
  auto lien = std::make_shared<TASPOneLecture>(Chemin("recep"));
  TComposantQuibTest quib;
  quib.Servir(&TFabriqueQuibTest::WSAspOne, std::shared_ptr<KQ::KELWSAspOne>(lien));
  Sql("UPDATE GEN_EDI_TDFC SET GET_GUID = \"DEP1\", GET_TYPE_DEPOT = \"P\", GET_PORTAIL = \"A\"", "DB_C_COMPTA");
  // The double returns just a path, so the report must already be on disk when the reader opens
  // it.
  std::ofstream(Chemin("recep/cr.edi"), std::ios::binary) << Rapport();
  TWSASPOneLectureCR lecture(false);
  // Two declarations return "cr.edi", but the result names it once.
  EXPECT_EQ(lecture.LectureCR(EncodeDate(2025, 3, 5), EncodeDate(2025, 3, 5), nullptr), (TStringList{"cr.edi"}));
  // Each row trades the deposit id for its own declaration id, and its type goes from "P" to "C".
  // DECL2 answers with plain "OGA" and still lands on the row "OGA/12345678200010", so the part
  // before the slash is enough to match.
  EXPECT_EQ(LignesRequete("SELECT GET_IDENT_DEST, GET_GUID, GET_TYPE_DEPOT, GET_NIVEAU_ACS FROM GEN_EDI_TDFC ORDER BY GET_CODE",
                          "DB_C_COMPTA"),
            (std::vector<std::string>{"DGI|DECL1|C|T", "OGA/12345678200010|DECL2|C|T"}));
  // Both declarations are still asked: the duplicate is dropped on the file name, not by skipping
  // a request.
  EXPECT_EQ(lien->Demandes, (std::vector<std::string>{"DECL1", "DECL2"}));
  EXPECT_EQ(LignesRequete("SELECT NOM_FIC FROM TMP_CR_TRAITEMENT", "DB_TEMP"), (std::vector<std::string>{"cr.edi"}));
  // Outside the period nothing is asked.
  lien->Demandes.clear();
  lecture.LectureCR(EncodeDate(2025, 4, 1), EncodeDate(2025, 4, 30), nullptr);
  EXPECT_TRUE(lien->Demandes.empty());
}

TEST_F(LecturePortails, ASPOneDeclarationsDUnDepotEnregistreesEnsemble) {
  auto lien = std::make_shared<TASPOneLecture>(Chemin("recep"));
  // DECL1 can be identified and DECL2 cannot, so a reader recording declarations one at a time
  // would leave the deposit half converted.
  lien->EnPanne = "DECL2";
  TComposantQuibTest quib;
  quib.Servir(&TFabriqueQuibTest::WSAspOne, std::shared_ptr<KQ::KELWSAspOne>(lien));
  Sql("UPDATE GEN_EDI_TDFC SET GET_GUID = \"DEP1\", GET_TYPE_DEPOT = \"P\", GET_PORTAIL = \"A\"", "DB_C_COMPTA");
  TWSASPOneLectureCR lecture(false);
  EXPECT_ANY_THROW(lecture.LectureCR(EncodeDate(2025, 3, 5), EncodeDate(2025, 3, 5), nullptr));
  // The deposit stays pending as a whole, to be asked again.
  EXPECT_EQ(LignesRequete("SELECT GET_GUID, GET_TYPE_DEPOT FROM GEN_EDI_TDFC ORDER BY GET_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"DEP1|P", "DEP1|P"}));
}

}  // namespace
}  // namespace kel
