// The document basket in web mode on an in-process HTTPS platform and in component mode on a double of the
// component's deposit service: the filters, the filing with its reservation, the deletions and their
// messages, the local copies.
#include "platformlink/U_KELPaniere.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_VisuPaniere.h"
#include "platformlink/U_WebServiceIPraxova.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
namespace fs = std::filesystem;

// Five basket documents: (id, family of its type, Factur-X, OCR state) in JSON.
const char* const DocumentsPlateforme = R"([{"Id":1,"Nom":"achat.pdf","PaniereType":{"Id":3,"Famille":"_TYPE_FACTURES_ACHAT"},"EtatOcerisation":"_AUCUN"},
  {"Id":2,"Nom":"divers.pdf","PaniereType":{"Id":5,"Famille":"_TYPE_DIVERS"},"EtatOcerisation":"_OCERISE"},
  {"Id":3,"Nom":"vente.pdf","PaniereType":{"Id":4,"Famille":"_TYPE_FACTURES_VENTE"},"FactureX":"_FACTUREX"},
  {"Id":4,"Nom":"od.pdf","PaniereType":{"Id":6,"Famille":"_TYPE_OD"},"EtatOcerisation":"_OCERISE"},
  {"Id":5,"Nom":"sans-type.pdf","EtatOcerisation":"_OCERISE"}])";

// Ids come back in list order and the tests compare whole vectors, so an expected value checks the
// order as well as which documents were kept.
std::vector<int64_t> Ids(TKELPaniere& p) {
  std::vector<int64_t> r;
  for (int i = 0; i < p.ListeDocument().Count(); ++i) r.push_back(p.ListeDocument().Items(i)->ID());
  return r;
}

class PaniereWeb : public test::TLiaisonQuibTest {
protected:
  // The session is set before a test builds its basket. The second value, "jeton", comes back as
  // the first segment of the request paths, as in "/jeton/api/v1/panieres/documents".
  PaniereWeb() { test::LigneDeCommandeSession("s", "jeton"); }
  test::TPlateformeWebTest Plateforme;
};

// Both filters show in the list, not in the answer: the platform sends the same five documents
// each time. In msKELFact mode, document 2 (family divers) and document 5 (no type at all) drop
// out.
TEST_F(PaniereWeb, FiltresDuChargement) {
  Plateforme.RepondreToujours(200, DocumentsPlateforme);
  TKELPaniere p(msKELFact, apAPI, Plateforme.Adresse());
  p.ChargerDocuments(99, false, -1);
  EXPECT_EQ(Plateforme.Derniere().Chemin, "/jeton/api/v1/panieres/documents");
  EXPECT_EQ(Ids(p), (std::vector<int64_t>{1, 3, 4}));  // families 1, 4 and 5
  p.SetMasquerOCR(true);
  p.ChargerDocuments(99, false, -1);
  // Document 1 goes because its OCR state is _AUCUN and it is not Factur-X. Document 3 has no OCR
  // state but stays as Factur-X, and document 4 stays because it was read.
  EXPECT_EQ(Ids(p), (std::vector<int64_t>{3, 4}));  // and read or Factur-X

  TKELPaniere manuel(msManuelle, apAPI, Plateforme.Adresse());
  manuel.ChargerDocuments(99, false, -1);
  EXPECT_EQ(Ids(manuel).size(), 5u);
  // No document has type 12, yet all five are listed: in web mode the type asked neither narrows
  // the list nor appears in the query checked below.
  manuel.ChargerDocuments(12, false, -1);
  EXPECT_EQ(Ids(manuel).size(), 5u);
  manuel.SetMasquerOCR(true);
  manuel.ChargerDocuments(12, false, -1);
  EXPECT_EQ(Ids(manuel), (std::vector<int64_t>{2, 3, 4, 5}));
  EXPECT_EQ(Plateforme.Derniere().Requete, "LOG=0&reservation=Tous");

  Plateforme.RepondreToujours(500, "panne", "text/plain");
  // Shows that the successful loads above were silent, so the single message counted next can only
  // come from the 500 answer.
  EXPECT_TRUE(Messages.empty());
  manuel.ChargerDocuments(12, false, -1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible de charger la liste des documents ! 500 Internal Server Error");
}

TEST_F(PaniereWeb, ClassementAvecReservation) {
  std::string reponseTransfert;
  int statutTransfert = 200;
  // The status and the text of the transfer are captured by reference, so the test changes the
  // platform's next answer by assigning the two variables. Both must outlive the calls made
  // through this handler.
  Plateforme.Repondre = [&](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Chemin.ends_with("/documents")) r.set_content(DocumentsPlateforme, "application/json");
    else if (q.Chemin.ends_with("/reserver") || q.Chemin.ends_with("/liberer")) r.set_content("true", "text/plain");
    else if (q.Chemin.ends_with("/transferer")) {
      r.status = statutTransfert;
      r.set_content(reponseTransfert, "text/plain");
    }
  };
  TKELPaniere p(msManuelle, apAPI, Plateforme.Adresse());
  p.ChargerDocuments(99, false, -1);
  // Forgets the loading request, so the counts below cover the filing alone.
  Plateforme.Oublier();
  // An id of -1 gives -1 before anything is sent, not even a reservation. A refusal by the
  // platform gives 0 instead.
  EXPECT_EQ(p.Archiver(7, 45000, "f.pdf", -1), -1);
  EXPECT_TRUE(Plateforme.Requetes().empty());

  // Refused with no text: no message, the document released and no longer reserved.
  statutTransfert = 400;
  EXPECT_EQ(p.Archiver(7, 45000, "f.pdf", 2), 0);
  auto requetes = Plateforme.Requetes();
  // Three requests with the reservation first and the release last: a refused transfer must still
  // free the document, otherwise it would stay reserved on the platform.
  ASSERT_EQ(requetes.size(), 3u);
  EXPECT_TRUE(requetes[0].Chemin.ends_with("/2/reserver"));
  EXPECT_TRUE(requetes[2].Chemin.ends_with("/2/liberer"));
  EXPECT_TRUE(Messages.empty());
  ASSERT_NE(p.Document(2), nullptr);
  EXPECT_FALSE(p.Document(2)->Reserve());

  reponseTransfert = "Classement interdit";
  // The status is still 400; only the text is new. The refusal's text decides whether a message is
  // shown, and it is added after the fixed sentence.
  p.Archiver(7, 45000, "f.pdf", 2);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible d'envoyer le document dans la GED ! \r\nClassement interdit");

  statutTransfert = 200;
  reponseTransfert = "901";
  // The answer "901" is read as a number and returned as the new id. Only then does the document
  // leave the basket's list.
  EXPECT_EQ(p.Archiver(7, 45000, "f.pdf", 2), 901);
  EXPECT_EQ(p.Document(2), nullptr);
}

TEST_F(PaniereWeb, SuppressionsEtCopiesLocales) {
  Plateforme.Repondre = [](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Methode == "DELETE") {
      // 204 is the only status the basket takes as a deletion; the plain 200 given for the other
      // ids is reported as a failure. The test on the end of the query works because each document
      // has its own request.
      r.status = q.Requete.ends_with("documentsIds=2") ? 204 : 200;
      return;
    }
    // Each row drives one case of the local copy: a name with folders in it, a name that is only
    // "..", a missing file, and a refused request. The leading slash in Fin makes the whole id
    // match.
    const struct {
      const char* Fin;
      int Statut;
      const char* Nom;
    } fichiers[] = {{"/1/fichier", 200, "\"../../ailleurs/f.pdf\""}, {"/2/fichier", 200, "\"..\""},
                    {"/3/fichier", 404, "x"}, {"/4/fichier", 400, "x"}};
    for (const auto& f : fichiers)
      if (q.Chemin.ends_with(f.Fin)) {
        r.status = f.Statut;
        r.set_content("octets", "application/octet-stream");
        r.set_header("Content-Disposition", std::string("attachment; filename=") + f.Nom);
      }
  };
  TKELPaniere p(msManuelle, apAPI, Plateforme.Adresse());
  // The result is true although two of the three deletions failed; the user learns of them from
  // one message that groups the failures, with a line for each.
  EXPECT_TRUE(p.SupprimerDocumentsParIDs({1, 2, 3}));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "2 document(s) n'ont pas pu être supprimés :\r\nDocument 1 : 200 : OK\r\nDocument 3 : 200 : OK\r\n");
  Messages.clear();

  // The copy keeps the last component of the name the platform gave, inside the temporary folder.
  const std::string copie = p.RecupererDocumentParID(1, 3);
  // The prefix "3_" comes from the second argument, not from the document's id, which is 1 here.
  // The folders "../../ailleurs/" are dropped from the name.
  EXPECT_EQ(copie, KELChemin::GetCheminTempUtilisateur() + "/3_f.pdf");
  std::ifstream f(copie, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "octets");
  // The name ".." leaves no usable file name, so the result is an empty path even though the
  // download answered 200.
  EXPECT_EQ(p.RecupererDocumentParID(2, 3), "");
  // A 404 also gives an empty path without a message, whereas the 400 below is shown to the user.
  EXPECT_EQ(p.RecupererDocumentParID(3, 3), "");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(p.RecupererDocumentParID(4, 3), "");
  ASSERT_EQ(Messages.size(), 1u);
  // Finding the text at position 0 makes this a test of the beginning only; whatever follows the
  // status is left free.
  EXPECT_EQ(Messages[0].rfind("Impossible de charger le document ! 400", 0), 0u) << Messages[0];
}

// ---- Component mode ---------------------------------------------------------------------------------------------

class TDepotPaniere : public KQ::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string& Code) override {
    Dossier = Code;
    return true;
  }
  bool SetCodeDossierFromSiret(const std::string&) override { return false; }
  std::string errmsgcomplet() override { return "refus du composant"; }
  std::shared_ptr<KQ::StringArray> getIDTypes() override { return std::make_shared<KQ::StringArray>(KQ::StringArray{"3", "8"}); }
  // Type "3" is of family 1 and any other type of family 2. getFamille answers separately, with -1
  // for any type but "3", which lets a test reach the unknown family.
  std::shared_ptr<KQ::KELTypeiVarko> getType(const std::string& Id) override {
    auto t = std::make_shared<KQ::KELTypeiVarko>();
    t->id = Id;
    t->famille = Id == "3" ? 1 : 2;
    return t;
  }
  int32_t getFamille(const std::string& IdType) override { return IdType == "3" ? 1 : -1; }
  // Any id gets a document. Two ids stand out: "57" is of type "8" while the others are of type
  // "3", and "11" is the one with an OCR state of 2.
  std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    auto i = std::make_shared<KQ::KELInfoDociVarko>();
    i->id = Id;
    i->nomFichier = "doc" + Id + ".pdf";
    i->typeNET = getType(Id == "57" ? "8" : "3");
    i->etatOCR = Id == "11" ? 2 : 0;
    return i;
  }
  // The answer is 10 and 11 whatever the filter; the type asked is recorded so that a test can
  // check the request itself.
  std::shared_ptr<KQ::StringArray> getIDInfoDocuments(const std::shared_ptr<KQ::KELFiltreDociVarko>& Filtre) override {
    TypesDemandes.push_back(Filtre->typeNET ? Filtre->typeNET->id : "aucun");
    return std::make_shared<KQ::StringArray>(KQ::StringArray{"10", "11"});
  }
  std::shared_ptr<KQ::StringArray> getIDInfoDocumentsAvecFamille(const KQ::Int32Array& Familles, bool, bool) override {
    FamillesDemandees = Familles;
    return std::make_shared<KQ::StringArray>(KQ::StringArray{"10"});
  }
  bool supprimeDocument(const std::string& Id) override { return Id != "10"; }
  std::string transfertDocumentEnGed(const std::string& DocID, const std::string&, const std::string&,
                                     const std::string&, const std::string&) override {
    Transferts.push_back(DocID);
    return ReponseTransfert;
  }
  // The name is recorded before the answer, so refused attempts count in NomsSauvegardes too.
  bool sauvegardeDocument(const std::shared_ptr<KQ::KELInfoDociVarko>& Info) override {
    NomsSauvegardes.push_back(Info->nomFichier);
    return Sauvegarde;
  }

  // The defaults refuse both filing and renaming; a test has to switch each one to success.
  std::string ReponseTransfert = "-1";
  bool Sauvegarde = false;
  std::vector<std::string> Transferts, NomsSauvegardes;
  std::string Dossier;
  std::vector<std::string> TypesDemandes;
  KQ::Int32Array FamillesDemandees;
};

// A window that answers every question with one button.
struct TDialogueReponse : IDialogueStandard {
  explicit TDialogueReponse(int R) : Reponse(R) {}
  // Confirmations and error messages both arrive here, so Questions holds them together in the
  // order they were shown.
  int Executer(const std::string& m, TMsgDlgType t, TMsgDlgButtons, int) override {
    Questions.push_back(m);
    Types.push_back(t);
    return Reponse;
  }
  int Reponse;
  std::vector<std::string> Questions;
  std::vector<TMsgDlgType> Types;
};

class PaniereComposant : public test::TLiaisonQuibCommunsTest {
protected:
  PaniereComposant() {
    // The fixture and the basket share the same deposit, so a test can change its answers and read
    // its records. It must be served before a basket is built, because the basket connects in its
    // constructor.
    Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(Depot));
    test::LigneDeCommandeSession("", "");
  }
  std::shared_ptr<TDepotPaniere> Depot = std::make_shared<TDepotPaniere>();
};

TEST_F(PaniereComposant, DocumentsParFamilleOuParType) {
  TKELPaniere manuel(msManuelle, apCOM);
  EXPECT_TRUE(Messages.empty());
  manuel.ChargerDocuments(3, true, -1);
  EXPECT_EQ(Depot->FamillesDemandees, (KQ::Int32Array{1, 2, 3, 4, 5}));
  TKELPaniere facture(msKELFact, apCOM);
  facture.ChargerDocuments(3, true, -1);
  // The array keeps its five places: families 2 and 3 are replaced by 0 rather than removed. What
  // remains is 1, 4 and 5, the same families as in web mode.
  EXPECT_EQ(Depot->FamillesDemandees, (KQ::Int32Array{1, 0, 0, 4, 5}));
  EXPECT_EQ(Ids(facture), (std::vector<int64_t>{10}));

  // A document given: the documents of its type, whatever type was asked.
  manuel.SetMasquerOCR(true);
  manuel.ChargerDocuments(3, false, 57);
  EXPECT_EQ(Depot->TypesDemandes.back(), "8");
  EXPECT_EQ(Ids(manuel), (std::vector<int64_t>{11}));  // the recognised one

  EXPECT_TRUE(manuel.ChargerTypeDocument());
  EXPECT_EQ(manuel.ListeTypeDocument().Count(), 2);
  EXPECT_EQ(manuel.RecupererFamilleDuType(3), tfiFactureAchat);
  // The component answers -1 for type 99; the basket falls back to tfiDivers and tells the user
  // once. The lookup of type 3 stays silent.
  EXPECT_EQ(manuel.RecupererFamilleDuType(99), tfiDivers);
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de la récupération de la famille !"});
}

TEST_F(PaniereComposant, SuppressionConfirmee) {
  TKELPaniere p(msManuelle, apCOM);
  p.ChargerDocuments(3, false, -1);
  // Without the redirection, messages go to the dialogue installed below instead of the Messages
  // list.
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto non = std::make_shared<TDialogueReponse>(mrNo);
  KelMessageDlg::DefinirDialogue(non);
  EXPECT_FALSE(p.SupprimerdocumentParId(11));
  ASSERT_EQ(non->Questions.size(), 1u);
  EXPECT_EQ(non->Questions[0], "Êtes-vous sûr de vouloir supprimer définitivement le document \"doc11.pdf\" de iVarko ?");
  EXPECT_EQ(non->Types[0], mtWarning);
  auto oui = std::make_shared<TDialogueReponse>(mrYes);
  KelMessageDlg::DefinirDialogue(oui);
  EXPECT_TRUE(p.SupprimerdocumentParId(11));
  EXPECT_NE(p.Document(11), nullptr);  // the caller takes it out of the list
  EXPECT_FALSE(p.SupprimerdocumentParId(10));
  KelMessageDlg::DefinirDialogue(nullptr);
  // Three windows for two deletions: the confirmation for 11, the confirmation for 10, then the
  // error for 10, which the component refuses.
  ASSERT_EQ(oui->Questions.size(), 3u);
  EXPECT_EQ(oui->Questions[2], "Impossible de supprimer le document ! refus du composant");
}

// Only a document-store id moves the document out of the list; a refused filing or renaming leaves it where it
// was, and the user is told.
TEST_F(PaniereComposant, ClassementEtRenommageRefusesRienNeBouge) {
  TKELPaniere p(msManuelle, apCOM);
  p.ChargerDocuments(3, false, -1);
  ASSERT_NE(p.Document(10), nullptr);
  // Three forms of refusal: a negative number, zero, and a text that is not a number. Each one has
  // to give a result of zero or less.
  for (const char* refus : {"-1", "0", "refusé"}) {
    Depot->ReponseTransfert = refus;
    Messages.clear();
    EXPECT_LE(p.Archiver(7, 45000, "f.pdf", 10), 0) << refus;
    EXPECT_NE(p.Document(10), nullptr) << refus;
    EXPECT_EQ(Messages, std::vector<std::string>{"Impossible d'envoyer le document dans la GED ! \r\nrefus du composant"})
        << refus;
  }
  Depot->ReponseTransfert = "812";
  Messages.clear();
  EXPECT_EQ(p.Archiver(7, 45000, "f.pdf", 10), 812);
  EXPECT_EQ(p.Document(10), nullptr);
  EXPECT_TRUE(Messages.empty());
  // Document 10 was sent four times, three refused and one accepted: a refusal does not prevent
  // another try.
  EXPECT_EQ(Depot->Transferts, (std::vector<std::string>{"10", "10", "10", "10"}));

  // The renaming window reads the answer: a refusal is a failure, not a new name.
  const TDocument& onze = *p.Document(11);
  EXPECT_FALSE(p.ModifierNomDoc(11, "nouveau.pdf"));
  // The name is given without an extension, yet the deposit records "nouveau.pdf": the extension
  // is added before saving.
  EXPECT_EQ(RenommerDocumentPaniere(p, onze, "nouveau"), rnEchec);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Impossible de modifier le nom du document !",
                                                "Impossible de modifier le nom du document !"}));
  Depot->Sauvegarde = true;
  EXPECT_TRUE(p.ModifierNomDoc(11, "nouveau.pdf"));
  EXPECT_EQ(Depot->NomsSauvegardes, (std::vector<std::string>{"nouveau.pdf", "nouveau.pdf", "nouveau.pdf"}));
}

using PaniereSansComposant = test::TLiaisonQuibCommunsTest;

TEST_F(PaniereSansComposant, MessageEtRienACharger) {
  test::LigneDeCommandeSession("", "");
  TKELPaniere p(msManuelle, apCOM);
  // The message is there right after construction, since the connection is tried at that point;
  // the basket remains usable, with no component behind it.
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de se connecter à iVarko !"});
  EXPECT_EQ(p.IVarkoQuib(), nullptr);
  p.ChargerDocuments(3, false, -1);  // nothing to load, nothing shown
  EXPECT_EQ(p.ListeDocument().Count(), 0);
  EXPECT_EQ(Messages.size(), 1u);
}

}  // namespace
}  // namespace kel
