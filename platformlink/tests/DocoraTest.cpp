// The document-management exchange: the request file to the byte, the XML helpers, the criteria, and the
// driver on a real dossier against the stand-in programs of the installation (PairGED.cpp, copied under the
// executable names into the case's "ged" folder given by "/REPEXEGED"), with the document store's component
// doubled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELParametre.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_ScannerDocora.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/U_SupprimerLienGED.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/DemarragePaie.h"
#include "ui/AffichageListeErreurs.h"
#include "ui/KELModal.h"
#include "ui/KELShell.h"
#include "foundation/KELFichier.h"
#include <chrono>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

namespace kel {
namespace {

namespace fs = std::filesystem;
namespace KQ = KELQuibClientCOM;

// Binary mode keeps the line ends and the single-byte accents as they are on disk, which a
// comparison to the byte needs. A file that cannot be opened reads as an empty string, and the
// cases rely on that: an empty call log means that no program ran.
std::string LireOctets(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// ---- Text helpers ------------------------------------------------------------------------------------------

TEST(OutilsXMLGED, EchappementDansLOrdreEtDecodage) {
  const struct {
    const char* Texte;
    const char* Echappe;
  } cas[] = {
      {"A & B <c>", "A &amp; B &lt;c&gt;"},
      {"deja &lt;", "deja &amp;lt;"},  // the ampersand goes first
      {"l'\"été\"", "l&apos;&quot;été&quot;"},
      {"10 €", "10 &#128;"},
      {"", ""},
  };
  // Both directions are checked, so decoding must undo escaping exactly. "&amp;lt;" has to come
  // back as "&lt;" and not as "<", which means a single level is decoded.
  for (const auto& c : cas) {
    EXPECT_EQ(RemplacerCaracteresReserves(c.Texte), c.Echappe) << c.Texte;
    EXPECT_EQ(DecoderEntitesXML(c.Echappe), c.Texte) << c.Echappe;
  }
}

TEST(OutilsXMLGED, LectureDeBalises) {
  const std::string texte = "<R><DAA_ID>12</DAA_ID><VIDE /><NOM>a&lt;b&gt;</NOM><CH>x</CH></R>";
  EXPECT_EQ(LireBaliseXML("DAA_ID", texte), "12");
  // An empty element and an absent one both read as "", so a caller that must tell them apart
  // needs BaliseXMLExiste().
  EXPECT_EQ(LireBaliseXML("VIDE", texte), "");
  EXPECT_EQ(LireBaliseXML("ABSENT", texte), "");
  // "&lt;" read back as "<" ends the value, as the reader of these answers always did.
  EXPECT_EQ(LireBaliseXML("NOM", texte), "a");
  EXPECT_TRUE(BaliseXMLExiste("CH", texte));
  EXPECT_TRUE(BaliseXMLExiste("VIDE", texte));
  EXPECT_FALSE(BaliseXMLExiste("ABSENT", texte));
  // An opening tag without its closing one does not count as present.
  EXPECT_FALSE(BaliseXMLExiste("R", "<R>sans fin"));
}

TEST(DemandeGED, Criteres) {
  const struct {
    const char* Chaine;
    const char* Attendu;
  } cas[] = {
      {" A = 1 ; B=2", "A=1|B=2|"},
      {"A=1;;B=2;", "A=1|B=2|"},
      {"A= ;=2;C;D=x&y", "D=x&amp;y|"},
      {"", ""},
  };
  for (const auto& c : cas) {
    TAction action(aOuvrirDossierGed);
    // The string is cut at the semicolons, then at the equals sign. Blanks are trimmed and a pair
    // without a name or a value is dropped: "A= ;=2;C;D=x&y" leaves D alone, with its ampersand
    // escaped on the way in.
    action.AjouterCriteres(c.Chaine);
    std::string r;
    for (int i = 0; i < action.Criteres().Count(); ++i)
      r += action.Criteres()[i].Nom() + "=" + action.Criteres()[i].GetValeur() + "|";
    EXPECT_EQ(r, c.Attendu) << c.Chaine;
  }
  const struct {
    const char *Nom, *Valeur, *Chaine, *Attendu;
  } ajouts[] = {
      {"A", "1", "", "A=1"},
      {"B", "2", "A=1;", "A=1;B=2"},
      {" B ", " 2 ", "A=1", "A=1;B=2"},
      {"B", " ", "A=1", "A=1"},
      {"", "2", "A=1", "A=1"},
  };
  // A separator is added unless the string already ends with one, so "A=1" and "A=1;" both give
  // "A=1;B=2". A blank name or value returns the string as it was.
  for (const auto& a : ajouts)
    EXPECT_EQ(TAction::AjouterCritereDansChaine(a.Nom, a.Valeur, a.Chaine), a.Attendu) << a.Chaine;
}

TEST(DemandeGED, FichierALOctetPres) {
  TListeAction actions;
  TAction& client = actions.Ajouter(aGererClient);
  client.AjouterParametre(vtmCreer);
  client.AjouterParametre("ADR_CODE", "D1");
  // Rubrics and parameters take text that is already escaped, hence the call here and the
  // ready-made "&lt;AUCUN&gt;" further down. AjouterCriteres() escapes its values itself; doing
  // both would escape twice.
  client.AjouterRubrique("ADR_NOM", RemplacerCaracteresReserves("Société & fils 5 €"));
  TAction& modele = actions.Ajouter(aCreeDocModele);
  // MODE is added three times, once by name and twice through enumerated values. A repeated name
  // does not overwrite: the elements go out in the order of adding.
  modele.AjouterParametre("MODE", "MODELE");
  modele.AjouterParametre(vmAuto);
  modele.AjouterParametre(tmLettreMission);
  modele.AjouterParametre("EXO_CODE", "&lt;AUCUN&gt;");
  modele.AjouterCriteres("Appli=Compta");
  actions.Ajouter(aFermer);
  // The text is given in the file's encoding: "é" is the single byte E9, and the euro, which
  // ISO-8859-1 lacks, goes out as "&#128;". A "\xE9" escape swallows the hexadecimal digits that
  // follow it, so a letter from a to f right after it would need the literal to be split.
  const std::string attendu =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
      "<ZVXML VERSION= \"1\">\r\n"
      "<ACTION>CLIENT\r\n<PARAMETRE>\r\n<TYPE_MAJ>CREE</TYPE_MAJ>\r\n<ADR_CODE>D1</ADR_CODE>\r\n</PARAMETRE>\r\n"
      "<RUBRIQUE>\r\n<ADR_NOM>Soci\xE9t\xE9 &amp; fils 5 &#128;</ADR_NOM>\r\n</RUBRIQUE>\r\n</ACTION>\r\n"
      "<ACTION>CREE_DOC_MODELE\r\n<PARAMETRE>\r\n<MODE>MODELE</MODE>\r\n<MODE>AUTO</MODE>\r\n"
      "<MODE>LETTRE_MISSION</MODE>\r\n<EXO_CODE>&lt;AUCUN&gt;</EXO_CODE>\r\n</PARAMETRE>\r\n"
      "<CRITERE>\r\n<Appli>Compta</Appli>\r\n</CRITERE>\r\n</ACTION>\r\n"
      "<ACTION>FERME\r\n</ACTION>\r\n"
      "</ZVXML>\r\n";
  // The process identifier keeps two test processes running at once from sharing the file.
  const std::string fichier = (fs::temp_directory_path() / ("demande_" + std::to_string(::getpid()) + ".xml")).string();
  // The file exists beforehand, so the equality below also shows that the writer replaces the old
  // content.
  std::ofstream(fichier) << "ancien contenu plus long que rien";
  EcrireDemande(actions, fichier);
  EXPECT_EQ(LireOctets(fichier), attendu);
  fs::remove(fichier);
  // A missing folder is not created: the writer raises, so a caller learns that no request was
  // left.
  EXPECT_THROW(EcrireDemande(actions, "/dossier/inexistant/Demande.xml"), EFOpenError);
}

TEST(DemandeGED, EnregistrementDeReponseEtChemins) {
  TStructFicRep r;
  // DAA_ID is present in both groups. The parameter's value wins even though the rubric was added
  // first.
  r.Rubriques().Ajouter(std::make_unique<TBalise>("DAA_ID", "rubrique"));
  r.Parametres().Ajouter(std::make_unique<TParametreTypeMAJ>(vtmExiste));
  r.Parametres().Ajouter(std::make_unique<TBalise>("DAA_ID", "parametre"));
  EXPECT_EQ(r.ValeurBalise("DAA_ID"), "parametre");
  EXPECT_EQ(r.ValeurBalise("ABSENT"), "");
  TStructFicRep copie;
  r.Copier(copie);
  EXPECT_EQ(copie.ValeurBalise("TYPE_MAJ"), "EXISTE");
  EXPECT_EQ(copie.Parametres().Count(), 2);

  const struct {
    const char *Chemin, *Racine, *Affiche;
  } chemins[] = {{"", "Racine", ""},
                 {"Racines\tA", "Racines\tA", "Racines->A"},
                 {"A\tB\\C", "Racine\tA\tB\\C", "A->B->C"}};
  // A path that already begins with the letters "Racine" is left alone, "Racines\tA" included; an
  // empty one becomes "Racine" itself. For display, a tab and a backslash both turn into "->", and
  // an empty path stays empty.
  for (const auto& c : chemins) {
    EXPECT_EQ(PrefixerRacineChemin(c.Chemin), c.Racine) << c.Chemin;
    EXPECT_EQ(FormaterCheminClassement(c.Chemin), c.Affiche) << c.Chemin;
  }
  std::string texte = "<A>1</A><B>x</B><A>2</A>";
  // The text is consumed as it is read: the second call finds the second A, and the third gives ""
  // because none is left. A caller can therefore loop until the result is empty.
  EXPECT_EQ(ExtraireBalise(texte, "A"), "1");
  EXPECT_EQ(ExtraireBalise(texte, "A"), "2");
  EXPECT_EQ(ExtraireBalise(texte, "A"), "");
}

TEST(DocumentGED, CyclesEtTri) {
  const struct {
    const char* Avant;
    char Lettre;
    const char* Apres;
  } cycles[] = {{"", 'C', "C"}, {"A", 'A', "A"}, {"AB", 'B', "ABB"}, {"AC", 'B', "ABC"}, {"AB", 'D', "ABD"}};
  for (const auto& c : cycles) {
    ged::TDocument d;
    // The starting letters go through the same insertion as the one under test. Letters are placed
    // in alphabetical order: B added to "AC" lands between the two.
    for (const char* l = c.Avant; *l; ++l) d.AjouterCycle(*l);
    d.AjouterCycle(c.Lettre);
    EXPECT_EQ(d.Cycles(), c.Apres) << c.Avant << "+" << c.Lettre;
  }
  ged::TListeDocument liste;
  for (const char* ch : {"b", "B", "a", "B"}) {
    auto d = std::make_unique<ged::TDocument>();
    d->Parametres().Ajouter(std::make_unique<TBalise>("ARBOGED_CH", ch));
    // The count at the time of adding, 0 to 3, serves as the identifier and makes the order of
    // equal paths visible. "B1 B3 a2 b0" puts capitals before small letters and keeps the two "B"
    // in the order they were added.
    d->Parametres().Ajouter(std::make_unique<TBalise>("DAA_ID", std::to_string(liste.Count())));
    liste.Ajouter(std::move(d));
  }
  liste.TrierParPlanClass();
  std::string ordre;
  for (int i = 0; i < liste.Count(); ++i)
    ordre += liste.Lire(i).ValeurBalise("ARBOGED_CH") + liste.Lire(i).ValeurBalise("DAA_ID") + " ";
  EXPECT_EQ(ordre, "B1 B3 a2 b0 ");
}

// ---- The driver on a dossier -----------------------------------------------------------------------------------

// The document store's component: connection, dossier and filing, recorded.
class TGedDocora : public KQ::KELGed {
public:
  // The arguments are ignored and Connecte decides, so a case can cut the store off and bring it
  // back between two calls.
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return Connecte;
  }
  bool SetCodeDossier(const std::string& Code) override {
    Dossier = Code;
    return true;
  }
  // The text depends on Connecte, which lets a case see whether an unreachable store or a refusal
  // was reported.
  std::string errmsg() override { return Connecte ? "refus" : "serveur absent"; }
  std::string errmsgcomplet() override { return Connecte ? "refus complet" : "serveur absent (complet)"; }
  std::string getCodeExerciceFromDate(const std::string& Date) override {
    DatesExercice.push_back(Date);
    // 2024 is the one year known here, judged by the first four characters of the date. Another
    // year gives an empty code, the condition under which the driver goes on to creerExercice().
    return Date.compare(0, 4, "2024") == 0 ? "EX2024" : "";
  }
  std::string creerExercice(const std::string& Fin, const std::string& Debut) override {
    // The end date is the first parameter; the record puts the start first, as in
    // "20220101-20221231".
    Crees.push_back(Debut + "-" + Fin);
    return "NOUVEAU";
  }
  std::string ajouteDocumentManuel(const std::shared_ptr<KQ::KELDocumentStockage>& D, bool) override {
    return Deposer(D, "manuel");
  }
  std::string ajouteDocumentAuto(const std::shared_ptr<KQ::KELDocumentStockage>& D) override {
    return Deposer(D, "auto");
  }
  std::string getLibelleFromArbogedid(const std::string& Id) override { return "Noeud " + Id; }
  std::string getDocument(const std::string& DaaId) override {
    return DaaId == "5" ? "/stockage/Bilan 2024.pdf" : "";
  }
  std::shared_ptr<KQ::KELDocument> getEnrDocument(const std::string& DaaId) override {
    // 5 is the one document this store knows. Its node 12 is turned into "Noeud 12" by
    // getLibelleFromArbogedid().
    if (DaaId != "5") return nullptr;
    auto d = std::make_shared<KQ::KELDocument>();
    d->ArbogedId = "12";
    return d;
  }
  int32_t SupprimerDocuments(const KQ::StringArray& DaaIds) override {
    // The identifiers are kept even when the deletion is refused, so a case can tell a refusal
    // from a request that did not get here.
    Supprimes.insert(Supprimes.end(), DaaIds.begin(), DaaIds.end());
    return Refuser ? 0 : static_cast<int32_t>(DaaIds.size());
  }

  std::string Deposer(const std::shared_ptr<KQ::KELDocumentStockage>& D, const char* Mode) {
    // The filing is recorded before the identifier is worked out from the count: the first gets
    // 101, the second 102. A refusal returns "0" but stays in the list.
    Depots.push_back(std::string(Mode) + " " + D->DocNom + " " + D->ExoCode);
    return Refuser ? "0" : std::to_string(100 + Depots.size());
  }

  bool Connecte = true;
  bool Refuser = false;
  std::string Dossier;
  std::vector<std::string> DatesExercice, Crees, Depots, Supprimes;
};

class Docora : public TDossierOuvertTest {
protected:
  Docora() {
    RepGED = Chemin("ged");
    fs::create_directories(RepGED + "/scenario");
    for (const char* nom : {ExecutableGED, ExecutableLanceurGED, ExecutableScannerGED})
      fs::copy_file(KEL_PAIR_GED, RepGED + "/" + nom);
    // The firm-client program installed, the document management's programs in a folder of their own.
    Ecrire(std::string("clientsql/") + ExecutableClientSQL, "");
    // Gives the installation folder of the firm-client program, the second place where the
    // executables are looked for. The case on the installation removes this file to reach the
    // state where no folder is known.
    Ecrire("machine.ini", std::string("[") + CleRegistreClientSQL + "]\n\"REPINST\"=\"" + Chemin("clientsql") + "\"\n");
    KELParametre::Ajouter("/REPEXEGED=", RepGED);
    // Has to follow the change of parameter. The destructor makes the same call once the
    // parameters are removed, so the folder of one case is not carried into the next.
    RepertoireExecutablesGED(true);
    ParametrageCommun().QuibClientSQLServeur = "srv";
    ParametrageCommun().QuibClientSQLBase = "gedbase";
    Temp = ParametrageCommun().RepTemporaire;
    DataModuleBDDCommun().SetCollaborateur("COL1");
    // With a firm code already set, the driver does not open its window to choose a firm; the case
    // that wants the window clears this.
    Compta().CodeSocieteQuib = "SOC1";
    Quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KQ::KELGed>(Ged));
    // Windows are kept as text, the title and then a line for each entry, instead of being shown.
    // The function refers to this fixture, which is why the destructor takes it away.
    DefinirAffichageListeErreurs([this](const std::string& Titre, const TListeErreurs& Liste) {
      std::string t = Titre + ":";
      for (const std::string& l : Liste.Lignes()) t += "\n" + l;
      Fenetres.push_back(t);
    });
  }
  // Undoes what would outlive the fixture: the displayer that points at it, the queued modal
  // answers, and the parameters together with the folder derived from them.
  ~Docora() override {
    DefinirAffichageListeErreurs(nullptr);
    KELModal::ViderReponses();
    KELParametre::ToutSupprimer();
    RepertoireExecutablesGED(true);
  }

  // A file here supplies the answer that the driver reads after the exchange. The number in its
  // name goes with the rank of the action, as in CREE_DOC_MODELE_3.xml for the third model
  // document.
  void Scenario(const std::string& Nom, const std::string& Contenu) { Ecrire("ged/scenario/" + Nom, Contenu); }
  // The body is inserted as it is, so a caller has to escape its own text; some cases use this to
  // send two levels of escaping.
  static std::string Reponse(const std::string& Action, const std::string& Retour, const std::string& Corps) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>" + Action +
           "<RETOUR>" + Retour + "</RETOUR>" + Corps + "</ACTION></ZVXML>";
  }
  // The log gives the program's name, then one argument to a line, and closes a call with a "--"
  // line. It is empty as long as nothing has been launched.
  std::string Appels() const { return LireOctets(RepGED + "/appels.txt"); }
  // The request is converted from its single-byte encoding so that it can be compared with the
  // literals of this file.
  std::string Demande() const { return pagescode::DepuisANSI(LireOctets(RepGED + "/demande_recue.xml")); }

  std::string RepGED, Temp;
  test::TComposantQuibTest Quib;
  // Created by its initialiser, before the constructor's body hands it to the component double.
  std::shared_ptr<TGedDocora> Ged = std::make_shared<TGedDocora>();
  std::vector<std::string> Fenetres;
};

TEST_F(Docora, SansProgrammeRienNEstLance) {
  fs::remove(RepGED + "/" + ExecutableGED);
  TDocora docora;
  EXPECT_FALSE(docora.RecupererDocument());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Fichier introuvable ! \"" + RepGED + "/" + ExecutableGED + "\"");
  // The missing executable is noticed before the request is written, so neither a request file nor
  // a call is left behind.
  EXPECT_FALSE(fs::exists(Temp + "/Demande.xml"));
  EXPECT_EQ(Appels(), "");
}

TEST_F(Docora, EchangeCompletEtReponsesPerimeesEffacees) {
  Ecrire("tmp_reponse_perimee", "");
  fs::create_directories(Temp + "/Reponse");
  // A stale answer for document 7 is waiting in the response folder; reading 42 below shows that
  // it was not used.
  std::ofstream(Temp + "/Reponse/RECUP_DOC_1.xml") << Reponse("RECUP_DOC", "OK", "<DAA_ID>7</DAA_ID>");
  // The name is escaped twice in this answer. Reading it removes one level, so DocNom still holds
  // "&amp;".
  Scenario("RECUP_DOC_1.xml", Reponse("RECUP_DOC", "OK",
                                      "<PARAMETRE><DAA_ID>42</DAA_ID><ARBOGED_CH>A\tB</ARBOGED_CH></PARAMETRE>"
                                      "<RUBRIQUE><DOC_NOM>Bilan &amp;amp; annexe</DOC_NOM></RUBRIQUE>"));
  TDocora docora;
  ASSERT_TRUE(docora.RecupererDocument());
  EXPECT_EQ(docora.DaaID, 42);
  EXPECT_EQ(docora.DocNom, "Bilan &amp; annexe");
  EXPECT_EQ(docora.ArbogedCH, "A\tB");
  EXPECT_EQ(docora.ArbogedID, 0);  // no ARBOGED_ID in the answer
  const std::string appels = Appels();
  // What follows -PASS is not compared; the second search takes up again at -SERVEUR.
  EXPECT_NE(appels.find(std::string(ExecutableGED) + "\n-USER=COL1\n-PASS"), std::string::npos) << appels;
  EXPECT_NE(appels.find("\n-SERVEUR=srv\n-BASE=gedbase\n-DEMANDE=" + Temp + "/Demande.xml\n-REPONSE=" + Temp +
                        "/Reponse/\n--\n"),
            std::string::npos)
      << appels;
  const std::string demande = Demande();
  // A request for a document also carries the dossier's own CLIENT action, which creates or
  // updates it in the store, and the FERME action comes right after the document's.
  EXPECT_NE(demande.find("<ACTION>CLIENT\r\n<PARAMETRE>\r\n<TYPE_MAJ>CREE_MODIF</TYPE_MAJ>\r\n<ADR_CODE>D1</ADR_CODE>"),
            std::string::npos)
      << demande;
  EXPECT_NE(demande.find("<ACTION>RECUP_DOC\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n<MULTISELECT>NON</MULTISELECT>"
                         "\r\n<RECUPERE>NON</RECUPERE>\r\n</PARAMETRE>\r\n</ACTION>\r\n<ACTION>FERME\r\n</ACTION>\r\n"),
            std::string::npos)
      << demande;
  // The lock file stays in place after the exchange. The case on waiting for another program opens
  // this same name.
  EXPECT_TRUE(fs::exists(Temp + "/Demande.xml.lock"));

  // A second exchange of the same dossier: the earlier answer is gone before the program runs.
  fs::remove(RepGED + "/scenario/RECUP_DOC_1.xml");
  TDocora autre;
  // No answer is supplied this time. If the folder were not cleared, the 42 of the first exchange
  // would be found again and the call would succeed.
  EXPECT_FALSE(autre.RecupererDocument());
  EXPECT_EQ(autre.DaaID, -1);
}

TEST_F(Docora, ErreursIgnoreesOuNon) {
  Scenario("CLIENT_1.xml", Reponse("CLIENT", "ERREUR", "<NUM_ERR>000103</NUM_ERR><MESSAGE>inconnu</MESSAGE>"));
  Scenario("RECUP_DOC_1.xml", Reponse("RECUP_DOC", "OK", "<DAA_ID>5</DAA_ID>"));
  {
    // A firm without the firm-client database and a dossier without ADR_CODE: "000103" is an error.
    TDocora docora;
    // The document's own answer is OK, but the error on the CLIENT action is enough to make the
    // whole request fail.
    EXPECT_FALSE(docora.RecupererDocument());
    ASSERT_EQ(Fenetres.size(), 1u);
    EXPECT_EQ(Fenetres[0], "Contrôles:\nERREUR: inconnu");
  }
  {
    TDocora docora;
    docora.LstErreurIgnore = {"000103"};
    // An empty name looks through the answers still in the folder from the exchange above, and a
    // file name at that file alone. Once Z_1.xml is added the folder is in error, while
    // CLIENT_1.xml, whose number is on the ignored list, is not.
    EXPECT_FALSE(docora.ReponseEnErreur(""));
    // An ignored error first, a real one in a later file.
    std::ofstream(Temp + "/Reponse/Z_1.xml") << Reponse("BANQUE", "ERREUR", "<NUM_ERR>000200</NUM_ERR>");
    EXPECT_TRUE(docora.ReponseEnErreur(""));
    EXPECT_FALSE(docora.ReponseEnErreur("CLIENT_1.xml"));
  }
}

TEST_F(Docora, ModelesEnSerieReponseManquante) {
  Scenario("CREE_DOC_MODELE_1.xml", Reponse("CREE_DOC_MODELE", "OK", "<DAA_ID>11</DAA_ID>"));
  Scenario("CREE_DOC_MODELE_3.xml", Reponse("CREE_DOC_MODELE", "OK", "<DAA_ID>33</DAA_ID>"));
  TDocora docora;
  TStringList resultat = {"ancien"};
  // An entry reads key;model;node, so "K2;501;9" asks for model 501 and sends 9 as the
  // destination. The result gives identifier;key, and the entry that was in the list before is
  // gone. tegNonAffecte goes out as the exercise "<AUCUN>", escaped.
  docora.CreerListeDocumentsModeleAuto(resultat, {"K1;500;-1", "K2;501;9", "K3;502;10"}, tegNonAffecte, true);
  EXPECT_EQ(resultat, (TStringList{"11;K1", "11;K2", "33;K3"}));
  const std::string demande = Demande();
  EXPECT_NE(demande.find("<DAA_ID_MODELE>500</DAA_ID_MODELE>\r\n<MODE>MODELE</MODE>\r\n<MODE>AUTO</MODE>\r\n"
                         "<EXO_CODE>&lt;AUCUN&gt;</EXO_CODE>"),
            std::string::npos)
      << demande;
  EXPECT_NE(demande.find("<ARBOGED_ID_DESTINATION>9</ARBOGED_ID_DESTINATION>"), std::string::npos);
}

TEST_F(Docora, PlanDeClassementChoisi) {
  Scenario("PLAN_CLASS_1.xml", Reponse("PLAN_CLASS", "OK", "<ARBOGED_ID>8</ARBOGED_ID><ARBOGED_CH>Compta\tTVA</ARBOGED_CH>"));
  TDocora docora;
  std::string chemin = "inchangé";
  int32_t id = -1;
  ASSERT_TRUE(docora.ChoisirPlanClassement(chemin, id, true));
  EXPECT_EQ(id, 8);
  // The answer holds "Compta\tTVA" without a root; the path handed back has "Racine" in front.
  EXPECT_EQ(chemin, "Racine\tCompta\tTVA");
  const std::string demande = Demande();
  EXPECT_NE(demande.find("<ACTION>PLAN_CLASS\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n</PARAMETRE>"), std::string::npos)
      << demande;
  EXPECT_TRUE(docora.CtrlCodeDossier);
  fs::remove(RepGED + "/scenario/PLAN_CLASS_1.xml");
  chemin = "inchangé";
  // id still holds 8 from the first choice and goes out as the node. The first request, made with
  // -1 and true, carries neither ARBOGED_ID nor GENRE_B_CLIENT. Without an answer the path is left
  // as it was, so a caller keeps its former choice.
  EXPECT_FALSE(docora.ChoisirPlanClassement(chemin, id, false));
  EXPECT_EQ(chemin, "inchangé");
  EXPECT_NE(Demande().find("<GENRE_B_CLIENT>1</GENRE_B_CLIENT>\r\n<ARBOGED_ID>8</ARBOGED_ID>"), std::string::npos);
}

TEST_F(Docora, ActionClientChampParChamp) {
  KELBdd::ExecuterSQL("DB_C_COMMUN",
                      "UPDATE DOSSIER SET DOS_RS = 'Dupont & \"Fils\"', DOS_TYPE_AU = 'A', DOS_CEE_AU = ' 12', "
                      "DOS_SIREN_AU = '123456789', DOS_CEE = '123', DOS_SIREN = '123456789', DOS_GRP_TYPE = 'M', "
                      "DOS_GRP_SORTIE = TRUE, DOS_NUM_VOIE = ' 3 ', DOS_NAT_VOIE = ' rue <Haute> ' WHERE DOS_CODE = 'D1'");
  Parametre("PAR_ID_OGA_ANNEE", Variant(VarDate{EncodeDate(2023, 5, 2)}));
  TDocora docora;
  docora.AjouterActionClient(false, false);
  ASSERT_EQ(docora.Actions().Count(), 1);
  TStructFicRep valeurs;
  const TAction& a = docora.Actions()[0];
  // The rubrics are copied into an answer record because ValeurBalise() lets them be read by name.
  for (int i = 0; i < a.Rubriques().Count(); ++i)
    valeurs.Rubriques().Ajouter(std::make_unique<TBalise>(a.Rubriques()[i].Nom(), a.Rubriques()[i].GetValeur()));
  // Most values come from several columns. "FR 12123456789" is FR, the key ' 12' trimmed, then the
  // SIREN, whereas the key '123' with the same SIREN leaves ADR_NUMTVA empty. The address trims '
  // 3 ' and ' rue <Haute> ' before joining and escaping them, and the date parameter of 2 May 2023
  // goes out as 20230502.
  const struct {
    const char *Rubrique, *Valeur;
  } attendus[] = {
      {"SOC_CODE", "SOC1"},
      {"ADR_I_TVA_GROUPE", "2"},
      {"ADR_NUM_TVA_GROUPE", "FR 12123456789"},
      {"ADR_NOM", "Dupont &amp; &quot;Fils&quot;"},
      {"ADR_ADR1", "3 rue &lt;Haute&gt;"},
      {"ADR_NUMTVA", ""},
      {"ADR_I_TYPEINT_FISC", "2"},
      {"ADR_B_SSF", "1"},
      {"ADR_OGA_DATE", "20230502"},
      {"ADR_DOSSCPTA", "D1"},
      {"ADR_DOSSPAIE", ""},
  };
  for (const auto& v : attendus) EXPECT_EQ(valeurs.ValeurBalise(v.Rubrique), v.Valeur) << v.Rubrique;
  EXPECT_TRUE(docora.DossierOK);
}

TEST_F(Docora, ChoixDeSocieteAnnuleAbandonneSansRienEnvoyer) {
  Compta().CodeSocieteQuib.clear();
  TDocora docora;
  // With no firm code and nobody to answer the window, the choice counts as cancelled. EAbort
  // leaves the request before the program is launched.
  EXPECT_THROW(docora.RecupererDocument(), EAbort);
  EXPECT_EQ(Appels(), "");
  // The window answered OK on a line: its code is kept for the next requests.
  struct TExecuteur : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  KELModal::DefinirExecuteur(std::make_shared<TExecuteur>());
  TFormListeSocieteQUIB::DefinirFenetre([](TFormListeSocieteQUIB& f) {
    f.Lignes = {{"S9", "Neuf"}};
    f.Selection = 0;
    f.BitBtnOKClick();
    return static_cast<int>(mrOk);
  });
  docora.AjouterActionClient(false, false);
  // The fixture's destructor removes neither the window function nor the executor, so the case
  // does it here.
  TFormListeSocieteQUIB::DefinirFenetre(nullptr);
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(Compta().CodeSocieteQuib, "S9");
}

TEST_F(Docora, ExercicesEnvoyesEtExerciceDUneDate) {
  TDocora docora;
  // The open dossier runs on 2024, with 2025 as its next exercise. A date outside the known
  // exercises and a zero date both give tegNonAffecte.
  EXPECT_EQ(docora.ExerciceDeLaDate(EncodeDate(2024, 6, 1)), tegN);
  EXPECT_EQ(docora.ExerciceDeLaDate(EncodeDate(2025, 3, 1)), tegNP1);
  EXPECT_EQ(docora.ExerciceDeLaDate(EncodeDate(1990, 3, 1)), tegNonAffecte);
  EXPECT_EQ(docora.ExerciceDeLaDate(0), tegNonAffecte);
  docora.AjouterActionsExercice();
  std::string exercices;
  for (int i = 0; i < docora.Actions().Count(); ++i) {
    TStructFicRep r;
    // Copying into a fresh record on each turn keeps the values of one exercise from being read
    // for the next.
    docora.Actions()[i].Rubriques().Copier(r.Rubriques());
    exercices += r.ValeurBalise("EXO_DATE_DEB") + "-" + r.ValeurBalise("EXO_DATE_FIN") + " " +
                 r.ValeurBalise("EXO_B_COURANT") + r.ValeurBalise("EXO_B_CLOTURE") + " <" +
                 r.ValeurBalise("EXO_CODE_PRECEDENT") + "> ";
  }
  // The second exercise names 2024 as the one before it; the first names none.
  EXPECT_EQ(exercices, "20240101-20241231 1 <> 20250101-20251231 00 <2024> ");
}

// A payroll-only dossier dates its one exercise by the payroll year, through what the payroll library installs.
TEST_F(Docora, ExerciceDUnDossierDePaieSeule) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = 'P' WHERE DOS_CODE = 'D1'");
  // The application, the payroll services and the data module belong to the process. Restoring
  // them in a destructor also covers a case that stops early on an ASSERT or an exception.
  struct TRetablir {
    ~TRetablir() {
      AppliEnCours() = TAppli{aCompta};
      DefinirServicesPaieGED({});
      LibererDataModuleBDDPaie();
    }
  } retablir;
  AppliEnCours() = {aPaie};
  InstallerServicesPaieGED();
  DataModuleBDDPaie().FMillesime = 2023;
  TDocora docora;
  // Exercises are counted from the payroll year 2023: the same year is N, 2024 is N+1 and 2014 is
  // N-9. 2013 is ten years back and gets no exercise. 31 December and 1 January mark the change of
  // year.
  const struct {
    TDateTime Date;
    TExerciceGED Exercice;
  } cas[] = {
      {EncodeDate(2023, 6, 1), tegN},     {EncodeDate(2023, 12, 31), tegN}, {EncodeDate(2024, 1, 1), tegNP1},
      {EncodeDate(2022, 1, 1), tegNM1},   {EncodeDate(2014, 6, 1), tegNM9}, {EncodeDate(2013, 6, 1), tegNonAffecte},
  };
  for (const auto& c : cas) EXPECT_EQ(docora.ExerciceDeLaDate(c.Date), c.Exercice) << FormatDateTime("yyyymmdd", c.Date);
  docora.AjouterActionsExercice();
  // A payroll dossier sends the one calendar year, from 1 January to 31 December, without the
  // following exercise that an accounting dossier adds.
  ASSERT_EQ(docora.Actions().Count(), 1);
  TStructFicRep r;
  docora.Actions()[0].Rubriques().Copier(r.Rubriques());
  EXPECT_EQ(r.ValeurBalise("EXO_DATE_DEB") + "-" + r.ValeurBalise("EXO_DATE_FIN") + " " + r.ValeurBalise("EXO_B_COURANT") +
                r.ValeurBalise("EXO_B_CLOTURE"),
            "20230101-20231231 1");
  // The last payroll year of a dossier's payroll folder, the year the payroll module opens.
  EXPECT_EQ(ServicesPaieGED().DernierMillesimePaie(Chemin("vide")), 0);
  Ecrire("paie/D_Paie2021.mdb", "");
  Ecrire("paie/D_PAIE2022.MDB", "");
  Ecrire("paie/D_PAIE.MDB", "");
  // The highest year found wins, letter case in the file name does not count, and D_PAIE.MDB is
  // passed over because it holds no year. A folder that this case does not create gave 0 above.
  EXPECT_EQ(ServicesPaieGED().DernierMillesimePaie(Chemin("paie")), 2022);
  ServicesPaieGED().DefinirMillesimePaie(2021);
  EXPECT_EQ(ServicesPaieGED().MillesimePaie(), 2021);
}

TEST_F(Docora, ApercuModeleEtModeleRecupere) {
  TDocora docora;
  docora.PreviewListeDocument({"5", "6"});
  std::string demande = Demande();
  // The comparison runs from the first action to the end of the file, so it also shows that a
  // preview sends neither a CLIENT nor a FERME action.
  EXPECT_EQ(demande.substr(demande.find("<ACTION>")),
            "<ACTION>PREVIEW_LISTE_DOC\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n</PARAMETRE>\r\n<RUBRIQUE>\r\n"
            "<DAA_ID>5</DAA_ID>\r\n<DAA_ID>6</DAA_ID>\r\n</RUBRIQUE>\r\n</ACTION>\r\n</ZVXML>\r\n");

  // A model document: the node only when given, the model's kind, no exercise.
  Scenario("CREE_DOC_MODELE_1.xml",
           Reponse("CREE_DOC_MODELE", "OK", "<PARAMETRE><DAA_ID>31</DAA_ID></PARAMETRE><RUBRIQUE><DOC_NOM>Lettre</DOC_NOM></RUBRIQUE>"));
  ASSERT_TRUE(docora.CreerDocumentModele(9, tmLettreMission, tegN));
  EXPECT_EQ(docora.DaaID, 31);
  EXPECT_EQ(docora.DocNom, "Lettre");
  demande = Demande();
  EXPECT_NE(demande.find("<ACTION>CREE_DOC_MODELE\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n<ARBOGED_ID>9</ARBOGED_ID>\r\n"
                         "<MODE>LETTRE_MISSION</MODE>\r\n"),
            std::string::npos)
      << demande;
  EXPECT_EQ(demande.find("EXO_"), std::string::npos);
  EXPECT_NE(demande.find("<ACTION>FERME"), std::string::npos);
  fs::remove(RepGED + "/scenario/CREE_DOC_MODELE_1.xml");
  // Without an answer the result is false and DaaID returns to -1, so the 31 of the earlier
  // document cannot be taken for this one. A node of -1 is not sent.
  EXPECT_FALSE(docora.CreerDocumentModele(-1, tmModele, tegN));
  EXPECT_EQ(docora.DaaID, -1);
  EXPECT_EQ(Demande().find("<ARBOGED_ID>"), std::string::npos);

  Scenario("RECUP_DOC_1.xml", Reponse("RECUP_DOC", "OK", "<PARAMETRE><DAA_ID>12</DAA_ID></PARAMETRE>"));
  int32_t id = 0;
  ASSERT_TRUE(docora.RecupDaaIdModele(id));
  EXPECT_EQ(id, 12);
  // A model is picked through RECUP_DOC like a document, with MODE set to MODELE and without the
  // MULTISELECT parameter that RecupererDocument() sends.
  EXPECT_NE(Demande().find("<ACTION>RECUP_DOC\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n<RECUPERE>NON</RECUPERE>\r\n"
                           "<MODE>MODELE</MODE>\r\n</PARAMETRE>"),
            std::string::npos);
  fs::remove(RepGED + "/scenario/RECUP_DOC_1.xml");
  EXPECT_FALSE(docora.RecupDaaIdModele(id));
  // The output is reset on failure, so 12 from the earlier choice does not linger.
  EXPECT_EQ(id, -1);
}

TEST_F(Docora, LiensGEDDeLHistorique) {
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_GED) VALUES (1, 'GED;5')");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_GED) VALUES (1, 1, 'GED;6')");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA) VALUES ('401', 5, FALSE)");
  TSupprimerLienGED suppression;
  // The set of applications decides what is touched: aImmo leaves the accounting history's links
  // alone. With aCompta, below, the two columns are blanked and their rows stay.
  suppression.SupprimerLienGEDHisto({aImmo});
  EXPECT_EQ(Lignes("SELECT HE_GED FROM HISTO_ECRITURE"), std::vector<std::string>{"GED;5"});
  suppression.SupprimerLienGEDHisto({aCompta});
  EXPECT_EQ(Lignes("SELECT HE_GED FROM HISTO_ECRITURE"), std::vector<std::string>{""});
  EXPECT_EQ(Lignes("SELECT HLE_GED FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{""});
  // Only the history's links.
  EXPECT_EQ(Lignes("SELECT DAA_ID FROM DOCUMENT_COMPTE"), std::vector<std::string>{"5"});
}

// Opening each dossier: the opened one sends its exercises; one whose base cannot open and one whose record
// cannot be read each cost their own line, and the others are still sent.
TEST_F(Docora, CreationDeTousLesDossiersOuverts) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = 'C', DOS_TYPE_AU = 'N' WHERE DOS_CODE = 'D1'");
  // D2's record lacks the exercise's currency; D3's base is no base.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'D2', 'Incomplet', 'C')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'D3', 'Abimee', 'C')");
  // The file must sit exactly where the dossier's base is looked for; elsewhere D3 would count as
  // having no base instead of a damaged one.
  const std::string abimee =
      dal::Joindre(dal::Joindre(ParametrageCommun().RepCompta, NomRepertoireDossier("1", "D3")), "D_Compta.mdb");
  fs::create_directories(fs::path(abimee).parent_path());
  std::ofstream(abimee) << "pas une base";
  TDocora docora;
  docora.CreerTousLesDossiers(true, "", false);
  // The dossier opened by the fixture does not stay open either: the caller has to open one again
  // after this run.
  EXPECT_FALSE(DossierOuvert());
  ASSERT_EQ(Fenetres.size(), 1u);
  // Three dossiers are to be processed: two end in error and one is done. The error lines come
  // first, then the count and the list of those sent.
  EXPECT_EQ(Fenetres[0],
            "Dossier(s) créé(s) dans Praxova:\n2 dossier(s) présentent des erreurs.\n"
            "D2: La valeur du champ DOS_MON_EX0 est vide !\nD3: Impossible d'ouvrir le dossier !\n\n"
            "3 dossier(s) à traiter\n1 D1 Dossier Un \n1 dossier(s) traité(s).");
  const std::string demande = Demande();
  // A dossier that fails leaves nothing in the request, so the store does not receive it half
  // described.
  EXPECT_EQ(demande.find("<ADR_CODE>D2</ADR_CODE>"), std::string::npos);
  EXPECT_EQ(demande.find("<ADR_CODE>D3</ADR_CODE>"), std::string::npos);
  // The opened dossier's exercises are sent.
  EXPECT_NE(demande.find("<ACTION>EXERCICE\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>"), std::string::npos) << demande;
}

TEST_F(Docora, ClassementDeDocuments) {
  const std::string a = Ecrire("docs/facture.pdf", "%PDF");
  const std::string ged = Ecrire("docs/GED.PDF", "%PDF");
  TDocora docora;
  // Two entries filed: -1 although both are in the store; two information lines open the list window.
  EXPECT_EQ(docora.ArchiverDocumentsManu(3, {a + ";Achat.mars.pdf;1;", ged + ";Relevé.pdf;0;X=1"}, tegN, 0, true, false), -1);
  // "Achat.mars.pdf" is filed without its extension and keeps the dot inside the name; the second
  // name goes out whole. tegN with no date is resolved to EX2024 by the store.
  EXPECT_EQ(Ged->Depots, (std::vector<std::string>{"manuel Achat.mars EX2024", "manuel Relevé.pdf EX2024"}));
  EXPECT_EQ(Ged->Dossier, "D1");
  ASSERT_EQ(Fenetres.size(), 1u);
  EXPECT_EQ(Fenetres[0], "Contrôles:\nLe document \"Achat.mars\" a été archivé dans \"Noeud 3\".\nLe document "
                         "\"Relevé.pdf\" a été archivé dans \"Noeud 3\".");
  // One entry: its identifier and node.
  EXPECT_EQ(docora.ArchiverDocumentsAuto(-4, "Compta", {a + ";;;"}, tegNonAffecte, 0, false), 103);
  // The third filing, so 103. With no name in the entry the file's own is used, and tegNonAffecte
  // sends an empty exercise, hence the blank at the end.
  EXPECT_EQ(Ged->Depots.back(), "auto facture ");
  // The negative node -4 is brought to 0.
  EXPECT_EQ(docora.ArbogedID, 0);
  // A missing file: nothing filed.
  EXPECT_EQ(docora.ArchiverDocumentsAuto(5, "Compta", {Chemin("docs/absent.pdf") + ";;;"}, tegN, 0, false), -1);
  // A failed filing also resets the node and the path, so the values of the one before cannot be
  // mistaken for its result.
  EXPECT_EQ(docora.ArbogedID, -1);
  EXPECT_EQ(docora.ArbogedCH, "");
  EXPECT_EQ(Ged->Depots.size(), 3u);
}

TEST_F(Docora, ClassementComposantInjoignableEtRestauration) {
  const std::string a = Ecrire("docs/12_bilan.pdf", "%PDF");
  const std::string b = Ecrire("docs/sanssouligne.pdf", "%PDF");
  Ged->Connecte = false;
  TDocora docora;
  // An unreachable store gives 0 for each file. A missing file, once the store answers again,
  // gives -1 instead, so a caller can tell the two apart.
  EXPECT_EQ(docora.ArchiverMultiDocuments({a, b}, 4, "", tegN, "", true), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(docora.ArchiverDocumentsManu(3, {a + ";;;"}, tegN, 0, true, false), -1);
  ASSERT_EQ(Fenetres.size(), 1u);
  EXPECT_EQ(Fenetres[0], "Contrôles:\nLIAISON GED : serveur absent");
  Ged->Connecte = true;
  // Results keep the position of their file. The missing one gives -1 and uses up no identifier,
  // so the third file gets 102.
  EXPECT_EQ(docora.ArchiverMultiDocuments({a, Chemin("docs/absent.pdf"), b}, 4, "", tegN, "", true),
            (std::vector<int32_t>{101, -1, 102}));
  // The name sent is the part after the underscore, "bilan.pdf" for "12_bilan.pdf", and it is
  // empty for the file that has none.
  EXPECT_EQ(Ged->Depots, (std::vector<std::string>{"auto bilan.pdf EX2024", "auto  EX2024"}));
  EXPECT_EQ(docora.ArbogedCH, "Racine");
}

TEST_F(Docora, SuppressionDesLiensGED) {
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA) VALUES ('401', 5, FALSE)");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA) VALUES ('401', 0, FALSE)");
  Sql("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, DCPT_PERMA) VALUES ('401', -1, FALSE)");
  TSupprimerLienGED suppression;
  suppression.SupprimerLienGED({});
  // An empty set of applications removes nothing.
  EXPECT_EQ(Lignes("SELECT DAA_ID FROM DOCUMENT_COMPTE ORDER BY DAA_ID"), (std::vector<std::string>{"-1", "0", "5"}));
  suppression.SupprimerLienGED({aCompta});
  // The row linked to document 5 goes. Rows holding 0 or -1 name no document and stay.
  EXPECT_EQ(Lignes("SELECT DAA_ID FROM DOCUMENT_COMPTE ORDER BY DAA_ID"), (std::vector<std::string>{"-1", "0"}));
}

TEST_F(Docora, NumeriseurRemetSonFichier) {
  const std::string reponse = Temp + "/Reponse_Scanner.ini";
  // A stale answer of an earlier scan: deleted before the tool runs, so a cancelled scan gives nothing.
  std::ofstream(reponse) << "[SCAN]\r\nCHEMIN_COMPLET=/ancien.pdf\r\nNOM=Ancien\r\n";
  TScannerDocora scanner;
  EXPECT_FALSE(scanner.Executer());
  EXPECT_EQ(scanner.Fichier(), "");
  EXPECT_TRUE(Messages.empty());
  EXPECT_NE(Appels().find(std::string(ExecutableScannerGED) + "\n-REPONSE=" + reponse + "\n--"), std::string::npos);

  const struct {
    const char *Ini, *Fichier, *Nom;
    bool Resultat;
  } cas[] = {{"[SCAN]\r\nCHEMIN_COMPLET=/s/scan.pdf\r\nNOM=Facture\r\n", "/s/scan.pdf", "Facture.pdf", true},
             {"[SCAN]\r\nCHEMIN_COMPLET=/s/scan.pdf\r\nNOM=\r\n", "/s/scan.pdf", ".pdf", true},
             {"[scan]\r\nchemin_complet=/s.v/scan\r\nNOM=Brut\r\n", "/s.v/scan", "Brut", true},
             {"[AUTRE]\r\nCHEMIN_COMPLET=/s/scan.pdf\r\n", "", "", false}};
  // The name takes the scanned file's extension, so "Facture" becomes "Facture.pdf" and an empty
  // name becomes ".pdf". In "/s.v/scan" the dot belongs to the folder, so "Brut" gets none.
  // Section and key names are read without regard to letter case, and an answer without the SCAN
  // section counts as a failure.
  for (const auto& c : cas) {
    Scenario("Reponse_Scanner.ini", c.Ini);
    EXPECT_EQ(scanner.Executer(), c.Resultat) << c.Ini;
    EXPECT_EQ(scanner.Fichier(), c.Fichier) << c.Ini;
    EXPECT_EQ(scanner.NomDocument(), c.Nom) << c.Ini;
  }
  // A missing tool is reported to the user, unlike the cancelled scan above, which stays silent.
  fs::remove(RepGED + "/" + ExecutableScannerGED);
  EXPECT_FALSE(scanner.Executer());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le fichier \"" + RepGED + "/" + ExecutableScannerGED + "\" est introuvable !");
}



TEST_F(Docora, OuvertureDUnDocumentParSonLanceur) {
  TDocora docora;
  docora.OuvrirDocument();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Le document n'est pas renseigné !");
  docora.DaaID = 12;
  docora.OuvrirDocument();  // not waited for
  std::string appels;
  // The opening returns before the program has run, so its log is polled every 10 ms, for about a
  // minute at most. The "--" line marks a call that is completely written; stopping at the first
  // text could catch half of it.
  for (int i = 0; i < 6000 && appels.find("--\n") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    appels = Appels();
  }
  EXPECT_NE(appels.find(std::string(ExecutableLanceurGED) + "\n-USER=COL1\n-PASS"), std::string::npos) << appels;
  EXPECT_NE(appels.find("\n-SERVEUR=srv\n-BASE=gedbase\n-DAA_ID=12\n--\n"), std::string::npos) << appels;
}

TEST_F(Docora, AccesClientOuvreLaPlateformeSansTracerLaSession) {
  // Takes the place of the desktop's opener and keeps the addresses, so that nothing is really
  // opened.
  struct TShellEnregistre : IShell {
    std::vector<std::string> Ouverts;
    void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  };
  struct TExecuteur : IExecuteurModal {
    int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
  };
  // The access mode, the shell and the executor are shared by the process; this puts them back
  // however the case ends.
  struct TRetablir {
    ~TRetablir() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      KELShell::Definir(nullptr);
      KELModal::DefinirExecuteur(nullptr);
    }
  } retablir;
  KELParametre::Ajouter("/URLIPRAXOVA=", "https://plateforme.test/iPraxova");
  KELParametre::Ajouter("/UUID=", "secret-uuid");
  auto shell = std::make_shared<TShellEnregistre>();
  KELShell::Definir(shell);
  TDocora docora;
  DataModuleBDDCommun().SetModeAccesClient(true);
  fs::remove(RepGED + "/" + ExecutableGED);  // not needed in this mode
  docora.Executer(false);  // no operator: nothing opened, and the report does not get the session
  EXPECT_TRUE(shell->Ouverts.empty());
  EXPECT_EQ(KELFichier::LireFichier(Chemin("tmp/rapport.rpt")).find("secret-uuid"), std::string::npos);
  // Installing an executor is what stands for an operator being present: the same call now opens
  // the platform.
  KELModal::DefinirExecuteur(std::make_shared<TExecuteur>());
  docora.Executer(false);
  ASSERT_EQ(shell->Ouverts.size(), 1u);
  // rfind with position 0 tests the beginning of the address alone. The query is compared exactly
  // below, and the path between the two is left open.
  EXPECT_EQ(shell->Ouverts[0].rfind("https://plateforme.test/", 0), 0u) << shell->Ouverts[0];
  EXPECT_EQ(shell->Ouverts[0].substr(shell->Ouverts[0].find('?')), "?UUID=secret-uuid&CMD=GED");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Appels(), "");
}


TEST_F(Docora, FichesDeDocumentsParNoeud) {
  // Node 7 is given cycle B, the default one, before cycle A. The card must still read "AB", so
  // neither the order of the rows nor the default mark decides the order of the letters.
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAN_CLASSEMENT_CYCLE (ARBOGED_ID, CYC_CODE, PCC_DEFAUT) VALUES (7, 'B', TRUE)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAN_CLASSEMENT_CYCLE (ARBOGED_ID, CYC_CODE, PCC_DEFAUT) VALUES (7, 'A', FALSE)");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO PLAN_CLASSEMENT_CYCLE (ARBOGED_ID, CYC_CODE, PCC_DEFAUT) VALUES (8, 'C', FALSE)");
  // Builds one document card, a PARAMETRE block followed by a RUBRIQUE block, so that an answer
  // can hold several of them end to end.
  const auto carte = [](const char* Adresse, const char* Id, const char* Noeud, const char* Nom) {
    return std::string("<PARAMETRE><DAA_ID>") + Id + "</DAA_ID><ADR_CODE>" + Adresse + "</ADR_CODE><ARBOGED_ID>" + Noeud +
           "</ARBOGED_ID><ARBOGED_CH>N" + Noeud + "</ARBOGED_CH><EXO_CODE>E</EXO_CODE></PARAMETRE><RUBRIQUE><DOC_NOM>" +
           Nom + "</DOC_NOM></RUBRIQUE>";
  };
  Scenario("FICHE_DOC_1.xml", Reponse("FICHE_DOC", "OK", carte("D1", "1", "7", "Un") + carte("AUTRE", "2", "7", "Autre")));
  Scenario("FICHE_DOC_2.xml", Reponse("FICHE_DOC", "OK", carte("D1", "1", "8", "Doublon") + carte("D1", "3", "8", "Trois")));
  // An answer under another file name: its document 9 must stay out of the list although the
  // action inside says FICHE_DOC.
  Scenario("RECUP_X.xml", Reponse("FICHE_DOC", "OK", carte("D1", "9", "8", "Pas une fiche")));
  TDocora docora;
  ged::TListeDocument cartes;
  docora.ChercherDocParPlanClas({{7, "N7"}, {8, "N8"}}, cartes);
  // Four cards are read and two remain. The one of address "AUTRE" belongs to another dossier, and
  // document 1 comes back under node 8; its first card is kept, so the name is "Un" and not
  // "Doublon".
  ASSERT_EQ(cartes.Count(), 2);
  EXPECT_EQ(cartes.Lire(0).ValeurBalise("DOC_NOM"), "Un");
  EXPECT_EQ(cartes.Lire(0).Cycles(), "AB");
  EXPECT_EQ(cartes.Lire(1).ValeurBalise("DAA_ID"), "3");
  EXPECT_EQ(cartes.Lire(1).Cycles(), "C");
  EXPECT_NE(Demande().find("<ACTION>FICHE_DOC\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n<ARBOGED_ID>8</ARBOGED_ID>"),
            std::string::npos);
}

TEST_F(Docora, SelectionDePlusieursDocuments) {
  Scenario("RECUP_DOC_1.xml",
           "<?xml version=\"1.0\"?><ZVXML><ACTION>RECUP_DOC<RETOUR>OK</RETOUR>"
           "<PARAMETRE><DAA_ID>4</DAA_ID><ARBOGED_CH>A\tB</ARBOGED_CH></PARAMETRE>"
           "<RUBRIQUE><DOC_NOM>Bilan &amp; co</DOC_NOM><DOC_NOMFIC_ORIGINE.DOC_TYPE>x.PDF</DOC_NOMFIC_ORIGINE.DOC_TYPE>"
           "</RUBRIQUE></ACTION><ACTION>RECUP_DOC<PARAMETRE><DAA_ID>5</DAA_ID></PARAMETRE><AUTRE/>"
           "<RUBRIQUE><DOC_NOM>Annexe</DOC_NOM></RUBRIQUE></ACTION></ZVXML>");
  TDocora docora;
  TStringList documents = {"ancien"};
  docora.RecupererMultiDocuments(documents, true);
  // A line reads identifier;name;path. The extension comes from the original file's name when the
  // answer gives it, so "x.PDF" turns the name into "Bilan & co.PDF". The second document has
  // neither that nor a path, and its line ends on an empty field. Names are decoded here.
  EXPECT_EQ(documents, (TStringList{"4;Bilan & co.PDF;A\tB", "5;Annexe;"}));
  EXPECT_NE(Demande().find("<MULTISELECT>OUI</MULTISELECT>"), std::string::npos);
  // A broken answer: the lines already read stay, and the user is told.
  Scenario("RECUP_DOC_1.xml", "<ZVXML><ACTION>RECUP_DOC<PARAMETRE><DAA_ID>4</DAA_ID></PARAMETRE>");
  docora.RecupererMultiDocuments(documents, false);
  // The two lines of the first selection do not survive a broken answer, so they cannot pass for
  // its result.
  EXPECT_TRUE(documents.empty());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Erreur lors de la liaison au document !");
}

TEST_F(Docora, BanquesDuDossier) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_ETAB, BQE_GUICHET, BQE_CPT, "
                                     "BQE_LIB, BQE_DOM, BQE_SWIFT, BQE_RECUP_QUIB) VALUES (51, '1', 'D1', '30002', '00550', "
                                     "'0000157841Z', 'Banque & Cie', '  ', 'BIC1', FALSE)");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_DOM, BQE_RECUP_QUIB) "
                                     "VALUES (52, '1', 'D1', 'Seconde', 'Agence', FALSE)");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET BQE_CODE = 51 WHERE DOS_CODE = 'D1'");
  TDocora docora;
  docora.AjouterActionsBanque(false);
  ASSERT_EQ(docora.Actions().Count(), 2);
  // Keyed by label, so the case does not depend on the order in which the banks are sent.
  std::map<std::string, std::unique_ptr<TStructFicRep>> banques;
  for (int i = 0; i < 2; ++i) {
    auto r = std::make_unique<TStructFicRep>();
    docora.Actions()[i].Parametres().Copier(r->Parametres());
    docora.Actions()[i].Rubriques().Copier(r->Rubriques());
    const std::string libelle = r->ValeurBalise("REL_LIBELLE");
    banques[libelle] = std::move(r);
  }
  // Must come before the accesses by operator[], which would insert a null pointer for an unknown
  // label and have it dereferenced.
  ASSERT_EQ(banques.count("Banque &amp; Cie") + banques.count("Seconde"), 2u);
  const TStructFicRep& premiere = *banques["Banque &amp; Cie"];
  // The domiciliation is blank in the table, so the label takes its place; the second bank has its
  // own and keeps it.
  EXPECT_EQ(premiere.ValeurBalise("BQ_CLT_DOMICILIATION"), "Banque &amp; Cie");
  // Set by the dossier's BQE_CODE, 51, and not by the order of the banks.
  EXPECT_EQ(premiere.ValeurBalise("DEFAUT_B_BANQUE"), "1");
  // The final 25 is the RIB check key, which no inserted column holds. With Z counted as 9, 89 x
  // 30002 + 15 x 550 + 3 x 1578419 = 7413685, which leaves 72 modulo 97, and 97 - 72 = 25.
  EXPECT_EQ(premiere.ValeurBalise("REL_RIB"), "30002.00550.0000157841Z.25");
  EXPECT_EQ(premiere.ValeurBalise("TYPE_MAJ"), "CREE_MODIF");
  EXPECT_EQ(banques["Seconde"]->ValeurBalise("BQ_CLT_DOMICILIATION"), "Agence");
  EXPECT_EQ(banques["Seconde"]->ValeurBalise("DEFAUT_B_BANQUE"), "0");
  // Both rows were inserted with FALSE, so preparing the actions also writes to the table, before
  // the request is sent.
  EXPECT_EQ(LignesRequete("SELECT BQE_RECUP_QUIB FROM BANQUE ORDER BY BQE_CODE", "DB_C_COMMUN"),
            (std::vector<std::string>{"True", "True"}));
}

TEST_F(Docora, EchangeAttendLeVerrouDUnAutreProgramme) {
  Scenario("RECUP_DOC_1.xml", Reponse("RECUP_DOC", "OK", "<DAA_ID>6</DAA_ID>"));
  fs::create_directories(Temp);
  // Another program of the user holds the exchange.
  const int autre = ::open((Temp + "/Demande.xml.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(autre, 0);
  ASSERT_EQ(::flock(autre, LOCK_EX), 0);
  TDocora docora;
  bool resultat = false;
  // The call blocks while the lock is held, so it needs its own thread. Its result may be read
  // after join(), which orders the two accesses.
  std::thread echange([&] { resultat = docora.RecupererDocument(); });
  // Leaves the exchange time to reach the lock; the empty log then shows that no program was
  // launched while waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(Appels(), "");
  ::close(autre);
  // Closing the descriptor has released the lock, so the exchange can finish. With the lock still
  // held, this would not return.
  echange.join();
  EXPECT_TRUE(resultat);
  EXPECT_EQ(docora.DaaID, 6);
}


TEST_F(Docora, CodeExerciceDUnClassement) {
  const std::string a = Ecrire("docs/piece.pdf", "%PDF");
  const struct {
    TDateTime Date;
    const char* Exercice;
    const char* Lectures;
    const char* Creations;
  } cas[] = {
      {EncodeDate(2024, 3, 1), "EX2024", "20240301 ", ""},                    // the store knows the date
      {0, "EX2024", "20241231 ", ""},                                         // no date: the end of N
      {EncodeDate(2022, 6, 1), "NOUVEAU", "20220601 20221231 ", "20220101-20221231 "},  // unknown year: created
  };
  for (const auto& c : cas) {
    // The store double is shared by the three turns, so its records are emptied to show one filing
    // at a time. In the last one it is asked for the date, then for the end of that year, and the
    // calendar year is created once both are unknown.
    Ged->DatesExercice.clear();
    Ged->Crees.clear();
    TDocora docora;
    EXPECT_GT(docora.ArchiverDocumentsAuto(2, "", {a + ";;;"}, tegN, c.Date, false), 0);
    std::string lectures, creations;
    for (const std::string& d : Ged->DatesExercice) lectures += d + " ";
    for (const std::string& d : Ged->Crees) creations += d + " ";
    EXPECT_EQ(Ged->Depots.back(), std::string("auto piece ") + c.Exercice);
    EXPECT_EQ(lectures, c.Lectures);
    EXPECT_EQ(creations, c.Creations);
  }
}

TEST_F(Docora, CreationDeTousLesDossiers) {
  // The three dossiers cover the three outcomes: D1 in accounting is sent, P1 in payroll alone is
  // listed as left to the payroll, and R1, active in neither, is listed as not created.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_APPLI = 'C', DOS_TYPE_AU = 'N' WHERE DOS_CODE = 'D1'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'P1', 'Paie seule', 'P')");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES ('1', 'R1', 'Rien', '')");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB) VALUES ('OGA1', 'OGA', 'Centre')");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO DESTINATAIRE (DEST_CODE, DEST_TYPE, DEST_LIB) VALUES ('X1', 'AUTRE', 'Ignoré')");
  TDocora docora;
  docora.CreerTousLesDossiers(false, "", false);
  ASSERT_EQ(Fenetres.size(), 1u);
  EXPECT_EQ(Fenetres[0],
            "Dossier(s) créé(s) dans Praxova:\n3 dossier(s) à traiter\n1 D1 Dossier Un \n1 dossier(s) traité(s).\n\nLes dossiers suivants sont à créer à partir de la paie (dossiers activés en "
                "paie uniquement).\n1 P1 Paie seule\n1 dossiers.\n\nLes dossiers suivants n'ont pas été créés (ils ne "
                "sont activés ni en comptabilité ni en paie).\n1 R1 Rien\n1 dossiers.");
  const std::string demande = Demande();
  // A recipient of type OGA goes out as a client of kind CGA.
  EXPECT_NE(demande.find("<ADR_CODE>OGA1</ADR_CODE>\r\n</PARAMETRE>\r\n<RUBRIQUE>\r\n<SOC_CODE>1</SOC_CODE>\r\n"
                         "<ADR_NOM>Centre</ADR_NOM>\r\n<GENRE_CODE>CGA</GENRE_CODE>"),
            std::string::npos)
      << demande;
  // Searches the whole request and not one element, so no other value added to this case may
  // contain these two characters.
  EXPECT_EQ(demande.find("X1"), std::string::npos);
  EXPECT_NE(demande.find("<ACTION>EXERCICE"), std::string::npos);
  EXPECT_FALSE(DossierOuvert());
}


TEST_F(Docora, InstallationVerifiee) {
  EXPECT_TRUE(VerifierInstallationGED());
  EXPECT_TRUE(Messages.empty());
  // Without "/REPEXEGED" the programs are looked for in the firm-client program's folder.
  KELParametre::ToutSupprimer();
  // The call with true works the folder out again; the one found through the parameter would
  // otherwise still be expected here.
  EXPECT_EQ(RepertoireExecutablesGED(true), Chemin("clientsql"));
  // Takes the second source away, so that neither the parameter nor the installed firm-client
  // program gives a folder.
  fs::remove(Chemin("machine.ini"));
  EXPECT_FALSE(VerifierInstallationGED());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], std::string("Le répertoire d'installation de Docora n'est pas défini.\r\nLe fichier exécutable "
                                     "de Docora est introuvable: \"") +
                             ExecutableGED + "\"\r\nVeuillez vérifier l'installation de Docora.");
}


TEST_F(Docora, DocumentTelechargeDeLaPlateformeResteDansSonDossier) {
  struct TShellEnregistre : IShell {
    std::vector<std::string> Ouverts;
    void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  };
  struct TRetablir {
    ~TRetablir() {
      DataModuleBDDCommun().SetModeAccesClient(false);
      KELShell::Definir(nullptr);
    }
  } retablir;
  test::TPlateformeWebTest plateforme;
  std::string nom;
  // The name is captured by reference, so one handler serves both downloads with whatever name the
  // case has set last.
  plateforme.Repondre = [&nom](const test::TRequetePlateforme&, httplib::Response& r) {
    r.set_content("octets", "application/octet-stream");
    r.set_header("Content-Disposition", "attachment; filename=\"" + nom + "\"");
  };
  KELParametre::Ajouter("/URLIPRAXOVA=", plateforme.Adresse());
  auto shell = std::make_shared<TShellEnregistre>();
  KELShell::Definir(shell);
  DataModuleBDDCommun().SetModeAccesClient(true);
  TDocora docora;
  docora.DaaID = 31;
  nom = "../../plateforme/fichier.pdf";  // only its last component is kept
  docora.OuvrirDocument();
  ASSERT_EQ(shell->Ouverts.size(), 1u);
  const fs::path ouvert = shell->Ouverts[0];
  EXPECT_EQ(ouvert.filename(), "fichier.pdf");
  // The file was written and opened inside the folder chosen by the driver: the parent steps of
  // the received name are gone from the path.
  EXPECT_EQ(ouvert.string().find(".."), std::string::npos);
  EXPECT_EQ(LireOctets(ouvert.string()), "octets");
  EXPECT_NE(plateforme.Derniere().Chemin.find("/ged/documents/31/fichier"), std::string::npos);
  nom = "..";  // names no file of the folder: refused
  docora.OuvrirDocument();
  // The count has not moved: the refused file is not handed to the shell, and the user gets a
  // message instead.
  EXPECT_EQ(shell->Ouverts.size(), 1u);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Erreur lors de la récupération du fichier GED !");
}


TEST_F(Docora, OuvertureDuDossierAvecCriteres) {
  // The driver does not wait for the program it opens, so this polls the log until it holds the
  // given number of finished calls, then reads the request received. After about a minute it gives
  // up and returns what is there, and the comparison fails with that text.
  const auto attendre = [this](size_t Appels) {
    std::string a;
    for (int i = 0; i < 6000; ++i) {
      // The parameter has the same name as the method, so this-> is needed to reach the log.
      a = this->Appels();
      size_t n = 0;
      for (size_t p = a.find("--\n"); p != std::string::npos; p = a.find("--\n", p + 1)) ++n;
      if (n >= Appels) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Demande();
  };
  TDocora docora;
  docora.OuvrirDossierGEDAvecCriteres("Appli=Compta; Origine = SAISIE ;Vide=", tegNonAffecte);
  std::string demande = attendre(1);
  EXPECT_NE(demande.find("<ACTION>ACCES_GED\r\n<PARAMETRE>\r\n<ADR_CODE>D1</ADR_CODE>\r\n<ARBOGED_ID></ARBOGED_ID>\r\n"
                         "<MODE_VISU>1</MODE_VISU>\r\n<EXO_CODE>&lt;AUCUN&gt;</EXO_CODE>\r\n</PARAMETRE>\r\n<CRITERE>\r\n"
                         "<Appli>Compta</Appli>\r\n<Origine>SAISIE</Origine>\r\n</CRITERE>\r\n</ACTION>\r\n</ZVXML>\r\n"),
            std::string::npos)
      << demande;
  docora.OuvrirDossierGEDAvecCriteres("", tegN);
  // Waits for 2 because the first call is still in the log; waiting for 1 could read the earlier
  // request. An exercise is sent as its two dates, where tegNonAffecte sent a code, and an empty
  // string leaves out the CRITERE block.
  demande = attendre(2);
  EXPECT_NE(demande.find("<MODE_VISU>1</MODE_VISU>\r\n<EXO_DATE_DEBUT>20240101</EXO_DATE_DEBUT>\r\n<EXO_DATE_FIN>20241231"
                         "</EXO_DATE_FIN>\r\n</PARAMETRE>\r\n</ACTION>"),
            std::string::npos)
      << demande;
}


TEST_F(Docora, ClassementParLaPlateforme) {
  struct TRetablir {
    ~TRetablir() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retablir;
  test::TPlateformeWebTest plateforme;
  KELParametre::Ajouter("/URLIPRAXOVA=", plateforme.Adresse());
  DataModuleBDDCommun().SetModeAccesClient(true);
  const std::string fichier = Ecrire("docs/scan0001.pdf", "contenu");
  TDocora docora;
  // The Id of the platform's answer becomes the result of the filing.
  plateforme.RepondreToujours(200, R"({"Id":77})");
  // Sent under the name given (its own extension kept from the file), through a copy removed afterwards; a
  // folder in the name stays out of the copy's path.
  EXPECT_EQ(docora.ArchiverDocumentsManu(5, {fichier + ";../Relevé mars.txt;1;X=1"}, tegN, 0, true, false), 77);
  const test::TRequetePlateforme envoi = plateforme.Derniere();
  ASSERT_EQ(envoi.Fichiers.count("file"), 1u);
  EXPECT_EQ(envoi.Fichiers.find("file")->second.filename, "Relevé mars.pdf");
  EXPECT_EQ(envoi.Fichiers.find("idArboged")->second.content, "5");
  // The copy made under the new name is gone, while the user's own file, checked next, must
  // remain.
  EXPECT_FALSE(fs::exists(Temp + "/Relevé mars.pdf"));
  EXPECT_TRUE(fs::exists(fichier));
  plateforme.RepondreToujours(400, R"({"Message":"Noeud inconnu"})");
  // The refusal's Message text is passed on to the user after a fixed beginning, and the result is
  // -1 as for a filing that fails in the store.
  EXPECT_EQ(docora.ArchiverDocumentsManu(5, {fichier + ";scan0001.pdf;;"}, tegN, 0, true, false), -1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible d'envoyer le document dans la GED : Noeud inconnu");
  EXPECT_EQ(Appels(), "");  // the program is not involved
}

// ---- Service routines ------------------------------------------------------------------------------------------

TEST(ServicesGED, DatesEtCriteres) {
  EXPECT_EQ(DateGEDEnDate("20240229"), EncodeDate(2024, 2, 29));
  // Seven digits, letters, a day that does not exist (2023 is no leap year) and an empty string
  // are all refused with 0 instead of an exception.
  for (const char* faux : {"2024022", "2024AB01", "20230229", ""}) EXPECT_EQ(DateGEDEnDate(faux), 0) << faux;
  EXPECT_EQ(FormaterCriteresGED("SAISIE", "E12"), "Appli=Comptabilité;Origine=SAISIE;Valeur=E12");
  // The root is put in front when it is missing and is not doubled when it is there.
  for (const auto& [chemin, attendu] : {std::pair{"", "Racine"}, {"Racine\tRévision", "Racine\tRévision"}, {"Révision\tComptes", "Racine\tRévision\tComptes"}})
    EXPECT_EQ(NormaliserCheminGED(chemin), attendu) << chemin;
  // No document 0: nothing read.
  std::string libelle = "x", chemin = "y";
  // The two outputs are emptied even on failure. InfosDocumentGED() does the opposite for document
  // 0 and leaves them as they were.
  EXPECT_FALSE(LireDocumentGED(0, libelle, chemin));
  EXPECT_EQ(libelle + chemin, "");
}

class ServicesGEDDossier : public Docora {
protected:
  ServicesGEDDossier() {
    // With 2, GEDAutorisee() holds for these cases; they set 0 to see what happens with document
    // management turned off.
    ProgrammeGED() = 2;
    for (const char* f : {"TGED", "TPGD", "CSAI"})
      KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + f + "')");
    // Three plans are set up: automatic without a node (-1), automatic with node 7 and manual with
    // node 8. The choice of filing mode depends on these combinations.
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) "
                                       "VALUES ('AUTOSANS', 'A\\B', -1, TRUE)");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) "
                                       "VALUES ('AUTO', 'A\tB', 7, TRUE)");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) "
                                       "VALUES ('MANU', 'M', 8, FALSE)");
    // Loads the rights into memory, so the functions above have to be in the table beforehand.
    ChargerSecuritesEnMemoire();
    // A ready entry for the filing routines: the path, then empty fields for the name and the
    // rest.
    Document = Ecrire("docs/piece.pdf", "%PDF") + ";;;";
  }
  std::string Document;
};

TEST_F(ServicesGEDDossier, ModeDeClassementSelonPlanEtOptions) {
  ASSERT_TRUE(GEDAutorisee());
  const struct {
    const char* Plan;
    TOptionsArchivageGED Options;
    const char* Mode;
  } cas[] = {
      {"AUTOSANS", {}, "manuel"},           // automatic plan without a node
      {"AUTO", {}, "auto"},                 //
      {"AUTO", {false, true, false}, "manuel"},  // forcing manual wins
      {"MANU", {true, false, false}, "auto"},    // forcing automatic on a plan with a node
      {"", {true, false, false}, "manuel"},      // ... but not without a plan code
  };
  for (const auto& c : cas) {
    EXPECT_GT(ArchiverDocumentsGED(c.Plan, {Document}, c.Options, tegNonAffecte, 3, 0, false), 0) << c.Plan;
    // The mode is the first word of the recorded filing, so the text up to the first blank is
    // enough.
    EXPECT_EQ(Ged->Depots.back().substr(0, Ged->Depots.back().find(' ')), c.Mode) << c.Plan;
  }
  ProgrammeGED() = 0;
  EXPECT_EQ(ArchiverDocumentsGED("AUTO", {Document}, {}, tegN, 3, 0, false), -1);
  // Still the five filings of the loop: turned off, the routine returns -1 before it reaches the
  // store.
  EXPECT_EQ(Ged->Depots.size(), 5u);
  EXPECT_EQ(DroitPlanClassementGED(), 2);
}

TEST_F(ServicesGEDDossier, SuppressionEtInfosDUnDocument) {
  EXPECT_TRUE(SupprimerDocumentGED(5));
  EXPECT_EQ(Ged->Supprimes, std::vector<std::string>{"5"});
  EXPECT_TRUE(Fenetres.empty());
  // The store answers but deletes nothing, which is an error shown with its complete text, unlike
  // a store that cannot be reached.
  Ged->Refuser = true;
  EXPECT_FALSE(SupprimerDocumentGED(6));
  ASSERT_EQ(Fenetres.size(), 1u);
  EXPECT_EQ(Fenetres[0], "Contrôles:\nImpossible de supprimer le document de KEL GED.\nrefus complet");
  // A store that cannot be reached: false, silently.
  Ged->Connecte = false;
  EXPECT_FALSE(SupprimerDocumentGED(7));
  EXPECT_EQ(Fenetres.size(), 1u);
  Ged->Connecte = true;
  ProgrammeGED() = 0;
  EXPECT_FALSE(SupprimerDocumentGED(8));
  // 5 and the refused 6. Document 7 stopped at the connection and document 8 at the switch, so
  // neither was asked of the store.
  EXPECT_EQ(Ged->Supprimes.size(), 2u);
  ProgrammeGED() = 2;

  std::string nom = "x", libelle = "y";
  EXPECT_FALSE(InfosDocumentGED(0, nom, libelle, true));
  EXPECT_EQ(nom + libelle, "xy");
  // The name is the last component of the stored path, with its extension when the last argument
  // is true and without it below. The label is that of the document's node.
  ASSERT_TRUE(InfosDocumentGED(5, nom, libelle, true));
  EXPECT_EQ(nom, "Bilan 2024.pdf");
  EXPECT_EQ(libelle, "Noeud 12");
  ASSERT_TRUE(InfosDocumentGED(5, nom, libelle, false));
  EXPECT_EQ(nom, "Bilan 2024");
  EXPECT_FALSE(InfosDocumentGED(6, nom, libelle, true));
}

TEST_F(ServicesGEDDossier, PlanDUnCycleEtDocumentsDansUneTable) {
  for (const char* v : {"('Z', 3, 'C', TRUE)", "('A', 4, 'C', FALSE)", "('B', 5, 'D', FALSE)", "('C', 6, 'D', FALSE)"})
    KELBdd::ExecuterSQL("DB_C_COMPTA", std::string("INSERT INTO PLAN_CLASSEMENT_CYCLE (ARBOGED_CH, ARBOGED_ID, CYC_CODE, "
                                                   "PCC_DEFAUT) VALUES ") + v);
  const struct {
    const char* Cycle;
    const char* Chemin;
    int32_t Id;
  } cas[] = {{"C", "Z", 3}, {"D", "B", 5}, {"E", "", -1}};
  // Cycle C has a default node, 3, which is taken over 4. Cycle D has no default, so the first
  // one, 5, serves. Cycle E has no plan and gives an empty path and -1, overwriting what the
  // variables held.
  for (const auto& c : cas) {
    std::string chemin = "avant";
    int32_t id = 0;
    PlanClassementCycle(c.Cycle, chemin, id);
    EXPECT_EQ(chemin, c.Chemin) << c.Cycle;
    EXPECT_EQ(id, c.Id) << c.Cycle;
  }

  // An account's documents, with their inclusion flag; a document
  // without a path takes the plan's.
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "DOCUMENT_COMPTE", "PrimaryKey");
  AjouterDocumentsDansTable({"8;Contrat;Compta\tTVA;True", "9;Relevé;;0"}, *comptes, tegN, "DCPT_DATE", "DCPT_LIB",
                            "CPT_CODE", "AUTO", "401");
  comptes->Close();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DAA_ID, ARBOGED_CH, DCPT_LIB FROM DOCUMENT_COMPTE ORDER BY DAA_ID"),
            (std::vector<std::string>{"401|8|Racine\tCompta\tTVA|Contrat", "401|9|Racine\tA->B|Relevé"}));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DCPT_DATE FROM DOCUMENT_COMPTE");
  // The entries carry no date; with tegN the rows take the end of the current exercise.
  for (q->First(); !q->Eof(); q->Next()) EXPECT_EQ(q->FieldByName("DCPT_DATE").AsDateTime(), FinExercice());
}

TEST_F(ServicesGEDDossier, LienGEDDesEcritures) {
  Sql("INSERT INTO HISTO_ECRITURE (HE_GED) VALUES ('GED;5')");
  // The row was inserted without a code, so the one given by the database is read back as the
  // highest.
  const int32_t code = StrToInt(Lignes("SELECT MAX(HE_CODE) FROM HISTO_ECRITURE").at(0));
  AffecterLienGED(false, 'P', code, 9);
  EXPECT_EQ(Lignes("SELECT HE_GED FROM HISTO_ECRITURE"), (std::vector<std::string>{"GED;9"}));
  AffecterLienGED(false, 'X', code, 4);
  // A document of -1 blanks the link instead of writing "GED;-1".
  AffecterLienGED(false, 'P', code, -1);
  EXPECT_EQ(Lignes("SELECT HE_GED FROM HISTO_ECRITURE"), (std::vector<std::string>{""}));
}


TEST_F(ServicesGEDDossier, PlanDeClassementLuAvecSonCheminMisEnForme) {
  const struct {
    const char* Plan;
    const char* Chemin;
    int32_t Id;
    bool Auto;
  } cas[] = {{"AUTO", "A->B", 7, true}, {"AUTOSANS", "A->B", -1, true}, {"MANU", "M", 8, false}, {"ABSENT", "", -1, false}};
  for (const auto& c : cas) {
    std::string chemin = "reste";
    int32_t id = 99;
    // The three outputs start with values that no line of the table expects. The case passes if
    // all of them are written, even for a plan that does not exist, where a caller gets an empty
    // path, -1 and false.
    bool automatique = !c.Auto;
    LirePlanClassement(c.Plan, chemin, id, automatique);
    EXPECT_EQ(chemin, c.Chemin) << c.Plan;
    EXPECT_EQ(id, c.Id) << c.Plan;
    EXPECT_EQ(automatique, c.Auto) << c.Plan;
    EXPECT_EQ(PlanClassementModeAuto(c.Plan), c.Auto) << c.Plan;
    EXPECT_EQ(ArbogedIdPlanClassement(c.Plan), c.Id) << c.Plan;
  }
}

TEST_F(ServicesGEDDossier, PlanAppris) {
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE CABINET SET CAB_GED_APPRENT_AUTO = TRUE WHERE CAB_CODE = '1'");
  // The row was changed by SQL behind the open table, so the table has to be read again for the
  // setting to be seen.
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  // A plan code without a plan: the program's own choice, whatever the default node.
  EXPECT_GT(ArchiverDocumentsGED("CSAI", {Document}, {}, tegNonAffecte, 3, 0, false), 0);
  EXPECT_EQ(Ged->Depots.back(), "manuel piece ");
  // The filing has added a plan row for the function: the node the program chose, 0, with its
  // label as the path, in automatic mode.
  EXPECT_EQ(LignesRequete("SELECT ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO FROM PLAN_CLASSEMENT WHERE FONC_CODE = 'CSAI'",
                          "DB_C_COMMUN"),
            (std::vector<std::string>{"Noeud 0|0|True"}));
  // The next document of that function goes to the learned node by itself.
  EXPECT_GT(ArchiverDocumentsGED("CSAI", {Document}, {}, tegNonAffecte, -1, 0, false), 0);
  // The call passed -1 as its default node, so the automatic filing can come from the learned row
  // alone.
  EXPECT_EQ(Ged->Depots.back(), "auto piece ");
}

}  // namespace
}  // namespace kel
