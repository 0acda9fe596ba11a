#pragma once

#include <QByteArray>
#include <QString>

// A host's SSH key as the host sent it, checked against VENDRA's own known_hosts file.
struct SshHostKey
{
    enum class Check {
        None, // not an SSH connection, or no key came
        Known, // the file holds this key for the host
        New, // the file holds no key for the host
        Changed, // the file holds another key for the host
    };
    Check check = Check::None;
    QByteArray blob; // the key in SSH's wire form

    // "ssh-ed25519", "ecdsa-sha2-nistp256", ... as the blob names itself; empty when it names nothing.
    QString type() const;
    // "SHA256:" and the unpadded base64 of the blob's SHA-256, as OpenSSH shows it.
    QString fingerprint() const;
};

// The known_hosts file in the program directory.
QString knownHostsPath(const QString& programDir);

// Adds the key for host and port to the known_hosts file at path (created readable by its owner only), as
// "host type base64" on port 22 and "[host]:port type base64" otherwise. False when it cannot be written.
bool addKnownHost(const QString& path, const QString& host, int port, const SshHostKey& key);

// Whether the private key file at path needs a passphrase (PEM "ENCRYPTED", or an OpenSSH key with a cipher). A
// file that cannot be read is taken as needing none: libcurl then tells what is wrong with it.
bool privateKeyIsEncrypted(const QString& path);
