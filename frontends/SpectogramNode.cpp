/*
 * Hangs both images under one rectangular clip, which cuts off whatever lies outside the item. The
 * setters exchange textures and rectangles in this fixed tree, so a new frame needs no new nodes.
 */
#include "frontends/SpectogramNode.h"

#include <QSGSimpleTextureNode>
#include <QSGTexture>

SpectogramNode::SpectogramNode()
    : m_clipGeometry(QSGGeometry::defaultAttributes_Point2D(), 4), m_current(new QSGSimpleTextureNode),
      m_previous(new QSGSimpleTextureNode) {
    setIsRectangular(true);
    setGeometry(&m_clipGeometry);
    appendChildNode(m_current);
    appendChildNode(m_previous);
}

// The child nodes only point at the textures; they go with the node tree after this.
SpectogramNode::~SpectogramNode() = default;

void SpectogramNode::setClipArea(const QRectF& area) {
    if (clipRect() == area) {
        return;
    }
    setClipRect(area);
    QSGGeometry::updateRectGeometry(&m_clipGeometry, area);
    markDirty(DirtyGeometry);
}

void SpectogramNode::setCurrent(QSGTexture* texture, const QRectF& rect) {
    // The child must get the new texture before reset() deletes the old one, or it would point at
    // freed memory.
    m_current->setTexture(texture);
    m_currentTexture.reset(texture);
    m_current->setRect(rect);
}

void SpectogramNode::setPrevious(QSGTexture* texture) {
    m_previous->setTexture(texture);
    m_previousTexture.reset(texture);
}

void SpectogramNode::placePrevious(const QRectF& rect) {
    m_previous->setRect(rect);
}
