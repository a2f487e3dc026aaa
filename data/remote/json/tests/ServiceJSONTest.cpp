// The JSON forms of the accounting service and the payload encryption, without a server: key order, what is
// enciphered, how answers read (integers as text, Exist, case-blind keys), address helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "data/remote/json/KELServiceComptabiliteJSON.h"
#include "data/remote/json/TCryptageWCF.h"
#include "data/remote/json/TKELClientServiceComptabiliteWCF.h"
#include "data/remote/json/tests/ServeurJSONTest.h"
#include "foundation/KELRegistre.h"

namespace kel {
namespace {

using namespace json_service;
// Shows where a text goes through the cipher: "D1" becomes "E(D1)". An empty text stays empty, as
// CrypterCle leaves it, so the expected bodies can show empty fields unmarked.
const TCrypter Marquer = [](const std::string& t) { return t.empty() ? t : "E(" + t + ")"; };

// Pure text functions, so the addresses need no server behind them.
TEST(FormesJSON, ParametresEtActionDeLAdresse) {
  using U = KELClientServiceComptabiliteWCFUtils;
  struct Cas {
    const char* url;
    const char* action;
  } cas[] = {
      {"https://srv:8443/compta?UUID=x", "compta/ServiceKelProd.svc/"},
      {"http://srv/a/b?UUID=x", "a/b/ServiceKelProd.svc/"},
      {"https://srv:8443?UUID=x", "/ServiceKelProd.svc/"},
      {"HTTP://srv", "/ServiceKelProd.svc/"},
  };
  // The address path comes without its leading slash, "compta/ServiceKelProd.svc/", but an address
  // with no path gives "/ServiceKelProd.svc/". The scheme may be in capitals, and port and query
  // are left out.
  for (const Cas& c : cas) EXPECT_EQ(U::ObtenirAction(c.url, "ServiceKelProd.svc"), c.action) << c.url;
  // The address holds "UUID" and "uuid" with different values, to show which one is read. The
  // value comes back whole, with its 19 characters; cutting it to 16 for the key is done
  // elsewhere.
  const std::string url = "https://s/c?UUID=0123456789abcdefXYZ&cnx=k1&uuid=autre";
  EXPECT_EQ(U::ExtraireParametre(url, "UUID"), "0123456789abcdefXYZ");
  EXPECT_EQ(U::ExtraireParametre(url, "cnx"), "k1");
  EXPECT_EQ(U::ExtraireParametre(url, "absent"), "");
  // The words are found anywhere in the message and in any case, but must follow each other:
  // "Erreur de cache" does not count.
  EXPECT_TRUE(KELClientServiceComptabiliteUtils::ErreurCache("Le serveur : Erreur cache sur la table"));
  EXPECT_FALSE(KELClientServiceComptabiliteUtils::ErreurCache("Erreur de cache"));
}

// The bodies are compared as text, so a key moved, added or left out fails here even when the JSON
// would mean the same.
TEST(FormesJSON, ObjetRequeteOrdreDesClesEtChiffrement) {
  TRequeteBdd r;
  r.Bdd.NomBDD = "D1";
  r.Requete = "SELECT 1";
  r.Table = "T";
  // With ChampAutoInc empty there is no "Cai" key at all, and no "Fiddler" key while the flag is
  // off.
  EXPECT_EQ(ObjetRequete(r, false, Marquer), R"j({"Db":"E(D1)","Dbr":false,"Rq":"E(SELECT 1)","Ric":false,"Tb":"E(T)"})j");
  r.ChampAutoInc = "CODE";
  r.Bdd.EstRenommee = true;
  // The second argument becomes "Ric". "Cai" is written in clear even when the other texts are
  // enciphered.
  EXPECT_EQ(ObjetRequete(r, true, Marquer),
            R"j({"Db":"E(D1)","Dbr":true,"Rq":"E(SELECT 1)","Ric":true,"Tb":"E(T)","Cai":"CODE"})j");
  // Debugging mode: texts in clear and the flag last.
  r.Bdd.Fiddler = true;
  EXPECT_EQ(ObjetRequete(r, false, Marquer),
            R"j({"Db":"D1","Dbr":true,"Rq":"SELECT 1","Ric":false,"Tb":"T","Cai":"CODE","Fiddler":true})j");

  TListeBlocDeTransaction bloc;
  TBlocDeTransaction b;
  b.Ordre = TTypeOrdre::ORDRE_INSERT;
  b.Requete.Requete = "I";
  bloc.ListeBlocTransac = {b};
  // ORDRE_EXECUTER has no name in a block: its "Od" is expected empty, where ORDRE_INSERT gives
  // "Insert".
  b.Ordre = TTypeOrdre::ORDRE_EXECUTER;
  bloc.ListeBlocTransac.push_back(b);
  // Each "Rq" is the request object written as a text, so its quotes are escaped once more. The
  // texts inside were enciphered before that, and the block itself adds no encryption.
  EXPECT_EQ(CorpsBloc(bloc, Marquer),
            R"j([{"Od":"Insert","Rq":"{\"Db\":\"\",\"Dbr\":false,\"Rq\":\"E(I)\",\"Ric\":false,\"Tb\":\"\"}"},)j"
            R"j({"Od":"","Rq":"{\"Db\":\"\",\"Dbr\":false,\"Rq\":\"E(I)\",\"Ric\":false,\"Tb\":\"\"}"}])j");

  TBase base;
  base.NomBDD = "D1";
  // "Fiddler" is written here even when false, unlike in the request object.
  EXPECT_EQ(CorpsExist(base, Marquer), R"j({"Db":"E(D1)","Dbr":false,"Fiddler":false})j");
  TOuvertureConnexion o;
  o.Bdd = base;
  o.EnregistrerRequetesCache = true;
  // The two database names come first and the flags after; the empty reference name is written as
  // an empty "Dbf".
  EXPECT_EQ(CorpsOuvrirConnexion(o, Marquer), R"j({"Db":"E(D1)","Dbf":"","Erc":true,"Dbr":false,"Fiddler":false})j");

  TFermetureDossier f;
  // One backslash in the record, doubled by the JSON escape in the expected body; the mark is
  // applied before the escape.
  f.NomDossier = "DOS\\";
  f.ContenuFichier.NomFichier = "a.ini";
  // These four characters look like Base64 but are taken as plain bytes and encoded again: "QUJD"
  // becomes "UVVKRA==".
  f.ContenuFichier.ContenuFichier = "QUJD";
  f.FichiersSupprimes = {"b.txt"};
  // "Db" is the second argument, written without the mark, and is repeated inside "Cf". The names
  // are marked, while the content and the list of deleted files are not.
  EXPECT_EQ(CorpsSynchroFermeture(f, "XDB", Marquer),
            R"j({"Db":"XDB","Ds":"E(DOS\\)","Cf":{"Ds":"","Db":"XDB","Nm":"E(a.ini)","Ct":"UVVKRA==","Fiddler":false},)j"
            R"j("Fs":["b.txt"],"Fiddler":false})j");
  TOuvertureDossier od;
  od.NomDossier = "DOS\\";
  od.ExtensionASynchroniser = "ini;";
  od.InfosFichiers = {{"a.ini", "H1", "120"}};
  // The size is a text in the record and a number in the body, "120" giving 120. The hash is
  // written in clear.
  EXPECT_EQ(CorpsSynchroOuverture(od, "XDB", Marquer),
            R"j({"Db":"XDB","Ds":"E(DOS\\)","If":[{"Nm":"E(a.ini)","Hs":"H1","Tl":120}],"As":"E(ini;)","Fiddler":false})j");
  // A size that is not wholly a number raises; it is not cut down to 12.
  od.InfosFichiers[0].Taille = "12a";
  EXPECT_THROW(CorpsSynchroOuverture(od, "XDB", Marquer), TKELDALException);
}

// The request objects, blocks and Select answers are written by hand: the same bytes as the JSON library's
// writing of the same tree, whatever the texts hold, and the same refusal of a text that is not UTF-8.
TEST(FormesJSON, TextesEcritsCommeLaBibliothequeLesEcrit) {
  using ojson = nlohmann::ordered_json;
  // The empty text drops "Cai"; the others bring quotes, backslashes, control characters,
  // characters past ASCII and a text that is itself JSON. The zero byte is added as a character
  // because a literal would end the string there.
  const std::string textes[] = {"",
                                "SELECT * FROM T WHERE A = 'x' AND B = \"y\"",
                                "C:\\dossiers\\D1",
                                std::string("tab\tcr\rlf\nff\fbs\b nul") + '\0' + "\x01\x1f\x7f fin",
                                "Libellé à l'œuvre €",
                                "{\"Db\":\"\",\"Rq\":\"E(I)\"}"};
  for (const std::string& t : textes) {
    SCOPED_TRACE(t);
    TRequeteBdd r;
    r.Bdd.NomBDD = t;
    // Debugging mode keeps Marquer out, so the expected tree can hold t itself.
    r.Bdd.Fiddler = true;
    r.Requete = t;
    r.Table = t;
    r.ChampAutoInc = t;
    // ordered_json keeps the keys in the order they are set; the default json type sorts them, and
    // the bytes would differ.
    ojson o;
    o["Db"] = t;
    o["Dbr"] = false;
    o["Rq"] = t;
    o["Ric"] = true;
    o["Tb"] = t;
    if (!t.empty()) o["Cai"] = t;
    o["Fiddler"] = true;
    EXPECT_EQ(ObjetRequete(r, true, Marquer), o.dump());

    TListeBlocDeTransaction bloc;
    bloc.ListeBlocTransac = {TBlocDeTransaction{TTypeOrdre::ORDRE_UPDATE, r}, TBlocDeTransaction{TTypeOrdre::ORDRE_DELETE, r}};
    ojson a = ojson::array();
    // The inner text is made by ObjetRequete, already compared above, so this checks the block's
    // own envelope and the second escape.
    for (const char* od : {"Update", "Delete"}) a.push_back({{"Od", od}, {"Rq", ObjetRequete(r, false, Marquer)}});
    EXPECT_EQ(CorpsBloc(bloc, Marquer), a.dump());

    TResultatSelect s;
    s.Champ = {t, "B"};
    s.ListeValeurs = {TListeValeurs{{t, ""}}, TListeValeurs{{"2", t}}};
    // No "P" yet: the key is expected only once the result has column properties.
    ojson attendu;
    attendu["C"] = s.Champ;
    attendu["V"] = ojson::array({s.ListeValeurs[0].Valeurs, s.ListeValeurs[1].Valeurs});
    EXPECT_EQ(EcrireSelect(s), attendu.dump());
    s.Proprietes = {TProprietesChamp{"ftString", t, t, -20, true}, TProprietesChamp{"ftInteger", "B", "B", 0, false}};
    // The negative size must keep its sign, and both values of the required flag are covered.
    attendu["P"] = ojson::array({{{"Dt", "ftString"}, {"Dl", t}, {"Fn", t}, {"Sz", -20}, {"Rq", true}},
                                 {{"Dt", "ftInteger"}, {"Dl", "B"}, {"Fn", "B"}, {"Sz", 0}, {"Rq", false}}});
    EXPECT_EQ(EcrireSelect(s), attendu.dump());
    // Reads the written answer back, so the escapes are checked in both directions.
    EXPECT_EQ(LireSelect(EcrireSelect(s)).Proprietes[0].DisplayLabel, t);
  }
  TRequeteBdd r;
  r.Bdd.Fiddler = true;
  // A lone 0xE9 byte is Latin-1, not UTF-8. The exception expected is the library's own type,
  // since the handwritten path must fail as dump() does.
  r.Requete = "Libell\xe9";
  EXPECT_THROW(ObjetRequete(r, false, Marquer), nlohmann::json::type_error);
  TResultatSelect s;
  // The bad byte sits in the second cell, after a valid one, so the check must reach every value
  // and not only the first.
  s.ListeValeurs = {TListeValeurs{{"ok", "\xff"}}};
  EXPECT_THROW(EcrireSelect(s), nlohmann::json::type_error);
}

TEST(FormesJSON, LectureDesReponses) {
  struct CasEntier {
    const char* texte;
    int32_t entier;
    bool existe;
  } cas[] = {{"0", 0, false}, {"1", 1, true},   {"true", 0, false}, {"", 0, false},
             {" 1\r\n", 1, true}, {"\"1\"", 1, true}, {"42", 42, false}, {"-3", -3, false}, {"4x", 0, false}};
  // Blanks and quotes around the number are ignored, but the rest must be a number to its end:
  // "4x" gives 0, not 4. Existence is true for 1 alone, so neither 42 nor "true" counts.
  for (const CasEntier& c : cas) {
    EXPECT_EQ(LireEntier(c.texte), c.entier) << c.texte;
    EXPECT_EQ(LireExiste(c.texte), c.existe) << c.texte;
  }
  // The largest 64-bit value, which a signed reading could not hold. Text that is no number gives
  // 0 without raising.
  EXPECT_EQ(LireEntierNonSigne("18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(LireEntierNonSigne("abc"), 0u);

  // Case-blind keys in the opening and Select answers only.
  const TMoteur m = LireMoteur(R"j({"typemoteur":1,"TYPEMOTEURSTR":"MySQL","msg":"Mise à jour"})j");
  // The engine type comes from its number, 1 being MySQL here, and the name from a separate key.
  EXPECT_EQ(m.TypeMoteur, TTypeMoteur::MySQL);
  EXPECT_EQ(m.NomTypeMoteur, "MySQL");
  EXPECT_EQ(m.Message, "Mise à jour");
  const TResultatSelect s = LireSelect(R"j({"c":["A","B"],"v":[["1","x"],["2",null]],"extra":1})j");
  ASSERT_EQ(s.ListeValeurs.size(), 2u);
  EXPECT_EQ(s.Champ, (std::vector<std::string>{"A", "B"}));
  // A null cell reads as an empty text, so the row keeps its two columns. The unknown key "extra"
  // is passed over.
  EXPECT_EQ(s.ListeValeurs[1].Valeurs, (std::vector<std::string>{"2", ""}));
  EXPECT_TRUE(s.Proprietes.empty());
  const TResultatSelect p = LireSelect(R"j({"C":["A"],"V":[],"P":[{"Dt":"ftString","Dl":"A","Fn":"A","Sz":"20","Rq":true}]})j");
  ASSERT_EQ(p.Proprietes.size(), 1u);
  // The size arrives as the text "20" and is still read as a number.
  EXPECT_EQ(p.Proprietes[0].Size, 20);
  EXPECT_TRUE(p.Proprietes[0].Required);
  // The caller sees TKELDALException, not the JSON library's exception.
  EXPECT_THROW(LireSelect("pas du json"), TKELDALException);
  const TResultatsSynchroOuvertureDossier so = LireSynchroOuverture(R"j({"Fnt":["a"],"far":["b"]})j");
  // "Fnt" is read, while "far", in the wrong case, is treated as an unknown key: its list stays
  // empty and nothing raises.
  EXPECT_EQ(so.FichiersNonTrouves, std::vector<std::string>{"a"});
  EXPECT_TRUE(so.FichiersARecuperer.empty()) << "exact keys in the file answers";
}

// A Select answer reads the same whether it is in the service's own form (read straight into the result) or
// in any other JSON the service might send (read through the library's tree): the texts below sit on both
// sides of that line. The result is written "C=<columns> V=<row>;<row> P=<type>,<label>,<name>,<size>,<required>;...".
std::string Rendu(const TResultatSelect& r) {
  // Puts the separator before every item but the first: {"A","B"} gives "A|B", and an empty list
  // gives an empty text.
  auto joindre = [](const std::vector<std::string>& v) {
    std::string t;
    for (size_t i = 0; i < v.size(); ++i) t += (i > 0 ? "|" : "") + v[i];
    return t;
  };
  std::string t = "C=" + joindre(r.Champ) + " V=";
  for (size_t i = 0; i < r.ListeValeurs.size(); ++i) t += (i > 0 ? ";" : "") + joindre(r.ListeValeurs[i].Valeurs);
  // Stops before "P=", so an answer with an empty "P" and one without it look the same.
  if (r.Proprietes.empty()) return t;
  t += " P=";
  for (size_t i = 0; i < r.Proprietes.size(); ++i) {
    const TProprietesChamp& c = r.Proprietes[i];
    // The required flag is written 1 or 0: a nullable VARCHAR column A of size -20 gives
    // "VARCHAR,A,A,-20,0".
    t += (i > 0 ? ";" : "") + c.DataType + "," + c.DisplayLabel + "," + c.FieldName + "," + std::to_string(c.Size) +
         "," + (c.Required ? "1" : "0");
  }
  return t;
}

TEST(FormesJSON, LectureDuSelectDansToutesSesFormes) {
  // In the other forms a number becomes the text the library writes, 1.50 giving 1.5 and -0 giving
  // 0. A row that is not a list becomes an empty row, a real size such as 2.5 gives 0, a required
  // flag of 1 rather than true reads as false, and a leading UTF-8 byte order mark is skipped.
  struct Cas {
    std::string reponse, attendu;
  } cas[] = {
      // The service's form, with blanks, escapes of ASCII characters and nulls.
      {R"({"C":["A","B"],"V":[["1","x"],["2",null]]})", "C=A|B V=1|x;2|"},
      {" {\"C\" : [ ] ,\r\n\t\"V\" : [ [ ] ] }\n", "C= V="},
      {R"({"C":["a\"b\\c\/d\u0041\u007e"],"V":[]})", "C=a\"b\\c/dA~ V="},
      {R"({"C":["A","B"],"V":[],"P":[{"Dt":"VARCHAR","Dl":"A","Fn":"A","Sz":-20,"Rq":false},)"
       R"({"Dt":null,"Dl":"B","Fn":"B","Sz":0,"Rq":true}]})",
       "C=A|B V= P=VARCHAR,A,A,-20,0;,B,B,0,1"},
      {R"({"C":["Libellé"],"V":[["à l'œuvre €","𝄞"]]})", "C=Libellé V=à l'œuvre €|𝄞"},
      {R"({"C":[],"V":[],"P":[]})", "C= V="},
      {R"({"C":[],"V":[],"P":[{"Dt":"","Dl":"","Fn":"","Sz":123456789,"Rq":false}]})", "C= V= P=,,,123456789,0"},
      // Other forms: numbers, booleans and texts past ASCII in the lists, keys in another case or order, an
      // extra key, a repeated key (the last one counts), a size as text, as a long or a real number.
      {R"({"C":["A"],"V":[[1,1.50,true,"x",-0]]})", "C=A V=1|1.5|true|x|0"},
      {R"({"C":["Libellé"],"V":[["\u00e9\u20ac"]]})", "C=Libellé V=é€"},
      {R"({"v":[["1"]],"c":["A"],"extra":1})", "C=A V=1"},
      {R"({"C":["A"],"V":[["1"]],"V":[["2"]]})", "C=A V=2"},
      {R"({"C":["A"],"V":["1",["2"]]})", "C=A V=;2"},
      {R"({"C":[],"V":[],"P":[{"Sz":"20","Rq":true,"Dt":"INTEGER"}]})", "C= V= P=INTEGER,,,20,1"},
      {R"({"C":[],"V":[],"P":[{"Dt":"X","Dl":"","Fn":"","Sz":1234567890,"Rq":1}]})", "C= V= P=X,,,1234567890,0"},
      {R"({"C":[],"V":[],"P":[{"Dt":"X","Dl":"","Fn":"","Sz":2.5,"Rq":false}]})", "C= V= P=X,,,0,0"},
      {"\xEF\xBB\xBF{\"C\":[\"A\"],\"V\":[]}", "C=A V="},
  };
  for (const Cas& c : cas) EXPECT_EQ(Rendu(LireSelect(c.reponse)), c.attendu) << c.reponse;
  // Refused in both ways of reading: no text, text after the end, a cut list, a raw control
  // character, a number with a leading zero and a list in place of the object. The last five are
  // not UTF-8: a lone lead byte, an overlong form, an encoded surrogate, a code above U+10FFFF and
  // a cut sequence.
  for (const std::string& illisible :
       {std::string(), std::string(R"({"C":["A"],"V":[]} x)"), std::string(R"({"C":["A"],"V":[)"),
        std::string("{\"C\":[\"a\x01\"],\"V\":[]}"), std::string(R"({"C":[],"V":[],"P":[{"Sz":01}]})"),
        std::string(R"(["C","V"])"), std::string("{\"C\":[\"Libell\xe9\"],\"V\":[]}"),
        std::string("{\"C\":[\"\xC0\xAF\"],\"V\":[]}"), std::string("{\"C\":[\"\xED\xA0\x80\"],\"V\":[]}"),
        std::string("{\"C\":[\"\xF4\x90\x80\x80\"],\"V\":[]}"), std::string("{\"C\":[\"\xE2\x82\"],\"V\":[]}")}) {
    EXPECT_THROW(LireSelect(illisible), TKELDALException) << illisible;
  }
}

TEST(CryptageWCF, LongueursEtAllerRetour) {
  TCryptageWCF c;
  c.AffecterCleCryptageAES(test::TServeurJSONTest::Phrase, false);
  // Lengths 0, 15 and 17: nothing, and one character on either side of the 16 that are accepted.
  for (const char* cle : {"", "0123456789abcde", "0123456789abcdef0"}) {
    try {
      c.SetCleEncryptage(cle);
      // Reached only when no exception came. The try block is used in place of EXPECT_THROW
      // because the message is checked too.
      ADD_FAILURE() << cle;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), "La clé de chiffrement ne correspond pas à une clé de 128 bits !");
    }
  }
  const std::string uuid = "0123456789abcdef";
  // The same object takes a valid key after the three refusals.
  c.SetCleEncryptage(uuid);
  // UTF-16LE, two PKCS#7 paddings: 1 character -> 2 bytes -> 16 -> 32 bytes -> 44 Base64 characters.
  struct Cas {
    std::string texte;
    size_t longueur;
  } cas[] = {{"", 0}, {"a", 44}, {"1234567", 44}, {"12345678", 64}, {"SELECT * FROM ECRITURES WHERE CODE = 'é'", 152}};
  // The lengths turn on the block limit. "1234567" is 14 bytes, padded to 16, then 32, so 44
  // characters; "12345678" is 16 bytes, which already need a whole block of padding: 32, then 48,
  // so 64 characters. The last text has 40 characters: 80, 96, then 112 bytes, so 152.
  for (const Cas& k : cas) {
    const std::string chiffre = c.CrypterCle(k.texte);
    EXPECT_EQ(chiffre.size(), k.longueur) << k.texte;
    // The peer deciphers with its own OpenSSL calls, so the client's code is not checked against
    // itself.
    EXPECT_EQ(test::TServeurJSONTest::Dechiffrer(chiffre, uuid), k.texte);
  }
  EXPECT_EQ(c.CrypterCle("a"), c.CrypterCle("a")) << "no random IV: the server matches names";
}

// The tests' peer reads the bodies with a reader of its own: the values nlohmann's parser gives, the client's
// escapes and a block's inner texts included; what is not JSON raises.
TEST(FormesJSON, LePairLitLesCorpsCommeLeParseur) {
  TListeBlocDeTransaction bloc;
  TBlocDeTransaction ordre;
  ordre.Ordre = TTypeOrdre::ORDRE_UPDATE;
  // Keeps the request in clear, so its quotes, control characters and emoji reach the reader
  // through two levels of escapes.
  ordre.Requete.Bdd.Fiddler = true;
  ordre.Requete.Requete = "UPDATE T SET L = 'a \"b\" \\ c/d\r\n\t\x01' WHERE N = 'Réglé € 😀'";
  bloc.ListeBlocTransac = {ordre, ordre};
  const std::string corpsBloc = CorpsBloc(bloc, Marquer);
  // The first body is the whole block and the second the inner text of its first order, which the
  // peer reads in a second pass. The others bring blanks, signs, a surrogate pair, real numbers
  // and a repeated key.
  const std::vector<std::string> valides = {
      corpsBloc,
      nlohmann::json::parse(corpsBloc)[0]["Rq"].get<std::string>(),
      R"({"Db":"x","Dbr":false,"Fiddler":true,"Ric":true})",
      " { \"If\" : [ {\"Nm\":\"a\",\"Tl\":-12}, {\"Tl\":1234567890123} ] ,\"Fs\":[],\"Cf\":{}, \"n\":null }\r\n",
      R"(["\u00e9\u20AC\ud83d\ude00\/\b\f", 1.5, -2e3, true])",
      R"({"a":1,"a":2})",
  };
  // The library stores a positive integer as unsigned and the peer as signed; its comparison goes
  // by value, so they are still equal.
  for (const std::string& v : valides) EXPECT_EQ(test::TServeurJSONTest::LireCorps(v), nlohmann::json::parse(v)) << v;
  const std::vector<std::string> invalides = {
      "", "{", R"({"a":1,})", R"({"a" 1})", "[1 2]", R"("sans fin)", "\"ligne\ncoupée\"", R"("\x")",
      R"("\u12")", R"("\ude00")", R"("\ud83d")", "tru", "{} x", "1.2.3",
  };
  for (const std::string& v : invalides) {
    // Asking the library first proves that the sample really is invalid, so a mistake in the list
    // shows up as well.
    EXPECT_ANY_THROW((void)nlohmann::json::parse(v)) << v;
    EXPECT_ANY_THROW(test::TServeurJSONTest::LireCorps(v)) << v;
  }
}

// The fixed key comes from the one web-services phrase setting the error report reads too; without it the
// client connects to nothing and names the setting.
TEST(CryptageWCF, LaCleFixeSuitLeReglageDePhrase) {
  namespace fs = std::filesystem;
  // A settings folder of this test's own, where the phrase has not been set; the process number
  // keeps parallel runs apart.
  const fs::path config = fs::temp_directory_path() / ("kel_phrasewcf_" + std::to_string(getpid()));
  const char* ancien = std::getenv("XDG_CONFIG_HOME");
  // The value is copied before setenv, which may invalidate the pointer from getenv. After that,
  // ancien only tells whether the variable was set.
  const std::string sauve = ancien ? ancien : "";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Nothing is expected to listen on this port: the checks concern the creation of the client, not
  // a request.
  const std::string adresse = "https://localhost:1/compta?UUID=0123456789abcdef&cnx=c1";
  for (const char* phrase : {"", "   "}) {
    // The first turn writes nothing and tests a missing value; the second stores three blanks,
    // which must count as no phrase.
    if (*phrase != '\0') KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage", phrase);
    try {
      TKELClientServiceComptabiliteWCF client(adresse, 10000, nullptr, false);
      ADD_FAILURE() << "client sans phrase";
    } catch (const TKELDALException& e) {
      // Both cases give the same message, compared whole because it tells the user which value to
      // fill in.
      EXPECT_EQ(e.Message(),
                "Connexion impossible au service de comptabilité. La phrase de chiffrement des services web n'est pas "
                "réglée : renseignez la valeur \"PhraseCryptage\" (16 caractères) de la clé "
                "\"Software\\VELTA-ROMIS\\Global\\ServicesWeb\" des paramètres de l'utilisateur.")
          << "[" << phrase << "]";
    }
  }
  const auto chiffrer = [](const std::string& texte) {
    TCryptageWCF c;
    // The phrase is read from the settings at each call and given to a new object, so a change of
    // the setting shows in the next result.
    c.AffecterCleCryptageAES(PhraseCryptageServicesWeb(), false);
    c.SetCleEncryptage("0123456789abcdef");
    return c.CrypterCle(texte);
  };
  // The variable is set at this point, so the peer's phrase replaces the blanks in this test's
  // folder.
  test::TServeurJSONTest::ReglerPhrase();
  const std::string duPair = chiffrer("ECRITURES");
  EXPECT_EQ(test::TServeurJSONTest::Dechiffrer(duPair, "0123456789abcdef"), "ECRITURES");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\Global\\ServicesWeb", "PhraseCryptage", "Autre_phrase_#42");
  const std::string autre = chiffrer("ECRITURES");
  // Same text and same UUID, so only the phrase can make the difference.
  EXPECT_NE(autre, duPair);
  EXPECT_EQ(test::TServeurJSONTest::Dechiffrer(autre, "0123456789abcdef", "Autre_phrase_#42"), "ECRITURES");
  // With the default phrase the outer layer still comes off, as the UUID is the same; the inner
  // one must then raise.
  EXPECT_ANY_THROW(test::TServeurJSONTest::Dechiffrer(autre, "0123456789abcdef"));
  // The address that was refused above is accepted once a phrase is set.
  EXPECT_NO_THROW(TKELClientServiceComptabiliteWCF(adresse, 10000, nullptr, false));

  // Tests that follow in the same process must find the variable as it was; one that was unset is
  // removed, not left empty.
  if (ancien) ::setenv("XDG_CONFIG_HOME", sauve.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
  // With the error_code, a folder that cannot be removed does not fail the test.
  std::error_code ec;
  fs::remove_all(config, ec);
}

}  // namespace
}  // namespace kel
