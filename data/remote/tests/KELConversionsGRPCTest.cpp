// The bytes of the service's messages: every field written, zero values included, nested records always;
// what the service's reader accepts and refuses.
#include <gtest/gtest.h>

#include "data/remote/KELConversionsGRPC.h"
#include "data/remote/TKELGRPC.h"

namespace kel {
namespace {

// Bytes are read as unsigned char because a signed one of 0x80 or more would give a negative index
// into the digits. The space goes before each byte but the first, since the result is compared
// exactly: 0xac 0x02 gives "ac 02".
std::string Hex(const std::string& octets) {
  static const char* c = "0123456789abcdef";
  std::string r;
  for (unsigned char o : octets) {
    if (!r.empty()) r += ' ';
    r += c[o >> 4];
    r += c[o & 15];
  }
  return r;
}

// The inverse of Hex. Digits must come in pairs; spaces between pairs are optional, and std::stoi
// throws on a character pair that does not start with a hex digit.
std::string Octets(const std::string& hex) {
  std::string r;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    r += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    i += 2;
  }
  return r;
}

// An empty TBase as field 1 of an enclosing record: tag 0a, length 0a (10), then five fields of
// two bytes each. It adds 12 bytes to the enclosing length.
const char* const BaseVide = "0a 0a 0a 00 10 00 18 00 20 00 28 00";

TEST(KELConversionsGRPC, EcritChaqueChampDansLOrdreValeursNullesComprises) {
  // 300 does not fit in seven bits: its low seven (0x2c) go first with the continuation bit,
  // giving ac, then the remaining 2, hence "18 ac 02".
  TBase base{"AB", true, 300, false, false};
  TFermetureDossier fermeture;
  TParametresConnexion param;
  // The sint32 fields use zigzag coding, which keeps small negatives short: -1 is written 1, 1 is
  // written 2, and the column size -2 below is written 3.
  TResultatExecution execution{-1};
  TResultatInsert insert{1};
  // The row's empty second value is still written, as "0a 00", so values keep their column
  // positions. The empty list of descriptions, being a repeated field, leaves no bytes at all.
  TResultatSelect select{{"A"}, {{{"1", ""}}}, {}};
  TResultatSelect colonnes{{}, {}, {{"", "", "", -2, true}}};
  TBlocTransactionnelParam bloc;
  // The nested lengths of this case add up from the inside: the request takes 12 + 8 = 20 bytes
  // (14), the order 2 + 2 + 20 = 24 (18), and the list 2 + 24 = 26 (1a). A field added to any of
  // these records changes each length around it.
  bloc.ListeBlocDeTransaction.ListeBlocTransac.push_back({TTypeOrdre::ORDRE_INSERT, TRequeteBdd{}});
  TMoteur moteur{TTypeMoteur::MySQL, "", ""};

  struct Cas {
    const char* nom;
    std::string octets;
    std::string attendu;
  } cas[] = {
      {"TBase vide", SerialiserMessage<TBase, pb::TBase>(TBase{}), "0a 00 10 00 18 00 20 00 28 00"},
      {"TBase remplie", SerialiserMessage<TBase, pb::TBase>(base), "0a 02 41 42 10 01 18 ac 02 20 00 28 00"},
      {"TFermetureDossier sans fichier", SerialiserMessage<TFermetureDossier, pb::TFermetureDossier>(fermeture),
       std::string(BaseVide) + " 12 00 1a 12 " + BaseVide + " 12 00 1a 00 22 00"},
      {"TParametresConnexion vide", SerialiserMessage<TParametresConnexion, pb::TParametresConnexion>(param),
       "0a 00 12 00 1a 02 08 00"},
      {"sint32 -1", SerialiserMessage<TResultatExecution, pb::TResultatExecution>(execution), "08 01"},
      {"sint32 1", SerialiserMessage<TResultatInsert, pb::TResultatInsert>(insert), "08 02"},
      {"lignes sans descriptions", SerialiserMessage<TResultatSelect, pb::TResultatSelect>(select),
       "0a 01 41 12 05 0a 01 31 0a 00"},
      {"description de colonne", SerialiserMessage<TResultatSelect, pb::TResultatSelect>(colonnes),
       "1a 0a 0a 00 12 00 1a 00 20 03 28 01"},
      {"énumération", SerialiserMessage<TMoteur, pb::TMoteur>(moteur), "08 01 12 00 1a 00"},
      {"ordre de bloc", SerialiserMessage<TBlocTransactionnelParam, pb::TBlocTransactionnelParam>(bloc),
       std::string("0a 1a 0a 18 08 03 12 14 ") + BaseVide + " 12 00 1a 00 22 00 28 00 12 08 0a 00 12 00 1a 02 08 00"},
  };
  for (const auto& c : cas) EXPECT_EQ(Hex(c.octets), c.attendu) << c.nom;
}

TEST(KELConversionsGRPC, RelitCeQuIlEcrit) {
  TResultatSelect r{{"CODE", "LIB"}, {{{"1", "é"}}, {{"2", ""}}}, {{"ftString", "Libellé", "LIB", 35, true}}};
  auto lu = LireReponse<TResultatSelect, pb::TResultatSelect>(SerialiserMessage<TResultatSelect, pb::TResultatSelect>(r));
  EXPECT_EQ(lu.Champ, r.Champ);
  // ASSERT stops the test here, because the next line indexes the list and would read out of
  // bounds if no row came back.
  ASSERT_EQ(lu.ListeValeurs.size(), 2u);
  EXPECT_EQ(lu.ListeValeurs[0].Valeurs, (std::vector<std::string>{"1", "é"}));
  ASSERT_EQ(lu.Proprietes.size(), 1u);
  EXPECT_EQ(lu.Proprietes[0].DisplayLabel, "Libellé");
  EXPECT_EQ(lu.Proprietes[0].Size, 35);
  EXPECT_TRUE(lu.Proprietes[0].Required);
}

TEST(KELConversionsGRPC, LectureChampsInconnusEtFormesRefusees) {
  // A wire type the service's reader does not handle is its own error, in a nested record too, unless the
  // bytes end early before it.
  const std::string typeNonGere = "Unsupported wire type in protocol buffer";
  const std::string illisible = "Impossible de lire les données du serveur !";
  // A tag is the field number times 8 plus the wire type, so 48, 49, 4a and 4d are the unknown
  // field 9 in types 0, 1, 2 and 5, which are skipped. Groups (4b, 4c) are refused even when well
  // formed, though protobuf's own parser accepts them. In the last case "12 05" announces five
  // bytes and only four follow, so truncation is reported rather than the type 6 tag.
  struct Cas {
    const char* nom;
    const char* hex;
    std::string erreur;  // empty: read
  } cas[] = {
      {"vide: tout à zéro", "", ""},
      {"inconnu varint", "0a 01 41 48 05", ""},
      {"inconnu 64 bits", "49 01 02 03 04 05 06 07 08 0a 01 41", ""},
      {"inconnu longueur", "4a 02 41 42 0a 01 41", ""},
      {"inconnu 32 bits", "4d 01 02 03 04", ""},
      {"groupe inconnu bien formé", "4b 48 01 4c 0a 01 41", typeNonGere},
      {"groupe inconnu dans une ligne", "12 04 4b 48 01 4c", typeNonGere},
      {"type 6", "4e 00", typeNonGere},
      {"type 7 dans une description", "0a 01 41 1a 02 0f 00", typeNonGere},
      {"fin de groupe isolée", "4c", typeNonGere},
      {"longueur tronquée", "0a 05 41", illisible},
      {"tronqué avant un type 6", "0a 01 41 12 05 0a 01 31 4e", illisible},
  };
  for (const auto& c : cas) {
    pb::TResultatSelect m;
    // LireMessage only says whether the bytes were read; the cause of a refusal shows in the
    // message LireReponse raises, hence the second reading below.
    EXPECT_EQ(LireMessage(Octets(c.hex), m), c.erreur.empty()) << c.nom;
    if (!c.erreur.empty()) {
      try {
        LireReponse<TResultatSelect, pb::TResultatSelect>(Octets(c.hex));
        // Reached only if nothing was thrown, which would otherwise let a refused form pass
        // unnoticed.
        ADD_FAILURE() << c.nom;
      } catch (const EGRPC& e) {
        EXPECT_EQ(e.Message(), c.erreur) << c.nom;
      }
    }
  }
}

TEST(KELConversionsGRPC, NomsDesOperationsSurChaqueTransport) {
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
  // addresses. The two transports share some names and not others, so neither table can stand in
  // for the other.
  EXPECT_STREQ(NomMethodeGRPC(TOperationService::Exist), "Existe");
  EXPECT_STREQ(NomActionJSON(TOperationService::Exist), "Existe");
  EXPECT_STREQ(NomMethodeGRPC(TOperationService::ExecuterRequeteSelect), "ExecuterRequeteSelect");
  EXPECT_STREQ(NomActionJSON(TOperationService::ExecuterRequeteSelect), "Select");
  EXPECT_STREQ(NomActionJSON(TOperationService::ExecuterRequete), "Requete");
  EXPECT_STREQ(NomActionJSON(TOperationService::RecupererTempsTransmission), "RecupererTempsTransmission");
}

}  // namespace
}  // namespace kel
